/*
 * Shows one page of level buttons at a time. Starting or enabling the component picks the page
 * from the mode's unlocked count; the two page buttons then change count and call ShowPage, which
 * swaps the pages, fires the page's animation and moves the scroll strip along. Pages are numbered
 * from 1, so count must lie between 1 and lastPage() before it indexes panels.
 */
#include "game/progression/level_next_controller.h"

#include "engine/anim/Animator.h"
#include "engine/core/Schema.h"
#include "game/progression/LevelSelectionScroll.h"
#include "game/progression/level_selection_locking.h"

using engine::GameObject;
using L = level_next_controller;

ALLEY_TYPE(level_next_controller)
void level_next_controller::Describe(engine::Schema<level_next_controller>& s) {
    s.field("panels", &L::panels)
        .field("level_no", &L::level_no)
        .field("panel_no", &L::panel_no)
        .field("count", &L::count)
        .field("how_many_level_in_one_panel", &L::how_many_level_in_one_panel);
    s.method("next_btn_click", &L::next_btn_click).method("pre_btn_click", &L::pre_btn_click);
}

void level_next_controller::Start() { OpenNewestPage(); }
void level_next_controller::OnEnable() { OpenNewestPage(); }

void level_next_controller::OpenNewestPage() {
    for (const engine::Ref<GameObject>& page : panels) {
        if (page) page->SetActive(false);
    }
    // The mode's own count, so the page with the newest level opens (a count past the last
    // page opens page 1, as the strip's glide does).
    level_no = level_selection_locking::UnlockedCount();
    const int perPage = how_many_level_in_one_panel > 0 ? how_many_level_in_one_panel : 1;
    // The fraction is kept because the loop below rounds it up to a page: at 8 levels a page,
    // level 8 gives 1.0 and page 1, level 9 gives 1.125 and page 2.
    panel_no = static_cast<float>(level_no) / static_cast<float>(perPage);
    count = 1;
    for (int i = 2; i <= lastPage(); ++i) {
        if (panel_no <= 1.0f) {
            count = 1;
        } else if (static_cast<float>(i - 1) < panel_no && panel_no <= static_cast<float>(i)) {
            count = i;
        }
    }
    if (count >= 1 && count <= lastPage() && panels[count]) panels[count]->SetActive(true);
}

void level_next_controller::next_btn_click() {
    // With no page beyond element 0 there is nothing to step to, and ShowPage would index past the
    // end of the list.
    if (lastPage() < 1) return;
    count = count + 1 > lastPage() ? 1 : count + 1;
    ShowPage("next");
}

void level_next_controller::pre_btn_click() {
    if (lastPage() < 1) return;
    count = count - 1 < 1 ? lastPage() : count - 1;
    ShowPage("pre");
}

void level_next_controller::ShowPage(const char* trigger) {
    for (const engine::Ref<GameObject>& page : panels) {
        if (page) page->SetActive(false);
    }
    if (GameObject* page = panels[count].get()) {
        page->SetActive(true);
        if (auto* animator = page->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
    }
    // The strip slides the page into view, as a swipe would.
    if (auto* scroll = gameObject().GetComponent<LevelSelectionScroll>()) {
        // The first level of the page: page 3 at 8 levels a page gives 2 * 8 + 1 = 17.
        scroll->GlideToLevel((count - 1) * (how_many_level_in_one_panel > 0 ? how_many_level_in_one_panel : 1) + 1);
    }
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) camera->SendMessage("Click");
}
