/*
 * Refreshes the level buttons each time the panel is enabled. OnEnable takes the mode's unlocked
 * count, turns it into a count within the selected mission, then switches each level's playable
 * and locked objects in opposite directions. UnlockedCount is static and also serves
 * level_next_controller, so the locks and the opening page work from the same number.
 */
#include "game/progression/level_selection_locking.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "game/progression/game_data.h"
#include "game/progression/main_menu_1.h"
#include "game/progression/mission_sel_locking.h"

using engine::GameObject;

ALLEY_TYPE(level_selection_locking)
void level_selection_locking::Describe(engine::Schema<level_selection_locking>& s) {
    s.field("unlocked_levels", &level_selection_locking::unlocked_levels)
        .field("locked_levels", &level_selection_locking::locked_levels)
        .field("levels_unlocked", &level_selection_locking::levels_unlocked)
        .field("mission_selected", &level_selection_locking::mission_selected)
        .field("newest_highlight", &level_selection_locking::newest_highlight);
}

int level_selection_locking::UnlockedCount() {
    game_data* selection = game_data::Instance();
    const int stored = selection->get_level_no(selection->ModeNo);
    if (stored >= 1) return stored;
    engine::Log::Info("level_selection_locking: mode " + std::to_string(selection->ModeNo) + " has " +
                      std::to_string(stored) + " unlocked levels saved; level 1 stays playable");
    return 1;
}

void level_selection_locking::MarkNewest(GameObject& button) {
    GameObject* highlight = newest_highlight.get();
    if (!highlight) return;
    highlight->transform().SetParent(&button.transform(), false);
    highlight->transform().SetLocalPosition(glm::vec3(0.0f));
    highlight->transform().SetAsLastSibling();
    highlight->SetActive(true);
}

void level_selection_locking::OnEnable() {
    constexpr int group = mission_sel_locking::levels_in_mission;
    const int a = UnlockedCount();
    levels_unlocked = a;
    mission_selected = main_menu_1::mission_no;
    // Hidden first, so a pass that marks no button leaves no frame behind from an earlier one;
    // MarkNewest turns it on again.
    if (GameObject* highlight = newest_highlight.get()) highlight->SetActive(false);
    int count = a;
    // The total runs through the missions in order, counted from 0. If a group held 10 levels, a
    // total of 13 would open all 10 in mission 0, 3 in mission 1 and none in mission 2.
    if (a / group == main_menu_1::mission_no) {
        count = a % group;
    } else if (a / group < main_menu_1::mission_no) {
        count = 0;
    }
    for (int level = 1; level <= group; ++level) {
        const bool open = level <= count;
        // Each list is checked on its own, so one may be shorter than the other or hold empty
        // slots.
        if (level < static_cast<int>(unlocked_levels.size())) {
            if (GameObject* button = unlocked_levels[level].get()) {
                button->SetActive(open);
                if (open && level == a) {
                    if (auto* animator = button->GetComponent<engine::Animator>()) animator->SetBool("unlocked", true);
                    MarkNewest(*button);
                }
            }
        }
        if (level < static_cast<int>(locked_levels.size())) {
            if (GameObject* lock = locked_levels[level].get()) lock->SetActive(!open);
        }
    }
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) camera->SendMessage("Click");
}
