/*
 * Moves the strip of level buttons in a straight glide until the first button of the newest
 * level's page lies at Com1. OnEnable remembers where the strip stood, takes the button list from
 * the nearest level_selection_locking on itself or a parent, and calls GlideToLevel, which sets
 * from_ and to_. Update then steps along that path while start is set. OnDisable puts the strip
 * back, so the next opening starts from the same place.
 */
#include "game/progression/LevelSelectionScroll.h"

#include <cmath>

#include "engine/core/Schema.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/level_selection_locking.h"
#include "game/progression/mission_sel_locking.h"

using engine::GameObject;
using S = LevelSelectionScroll;

ALLEY_TYPE(LevelSelectionScroll)
void LevelSelectionScroll::Describe(engine::Schema<LevelSelectionScroll>& s) {
    s.field("Scroll_Type", &S::Scroll_Type)
        .field("frames", &S::frames)
        .field("Com1", &S::Com1)
        .field("panel", &S::panel)
        .field("start", &S::start)
        .field("UnLocked_Level", &S::UnLocked_Level)
        .field("distance", &S::distance)
        .field("time_Fac", &S::time_Fac)
        .field("Levels_Unlocked", &S::Levels_Unlocked)
        .field("levels_per_page", &S::levels_per_page);
    s.method("StartDrag", &S::StartDrag);
}

namespace {
// A point of a UI element in world space (screen pixels under a screen canvas).
glm::vec2 WorldCentre(GameObject& object) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) return rect->worldRect().center();
    return glm::vec2(object.transform().position());
}
}  // namespace

void LevelSelectionScroll::OnEnable() {
    GameObject* strip = panel.get();
    if (!strip) return;
    opened_ = strip->transform().localPosition();
    remembered_ = true;
    time_Fac = 1.0f / frames;
    for (engine::Transform* t = &transform(); t; t = t->parent()) {
        if (auto* locks = t->gameObject().GetComponent<level_selection_locking>()) {
            Levels_Unlocked = locks->unlocked_levels;
            break;
        }
    }
    int n = level_selection_locking::UnlockedCount();
    // A count beyond the mission's levels falls back to level 1, and so to the first page.
    if (n > mission_sel_locking::levels_in_mission) n = 1;
    UnLocked_Level = n;
    GlideToLevel(n);
}

void LevelSelectionScroll::GlideToLevel(int level) {
    GameObject* strip = panel.get();
    GameObject* mark = Com1.get();
    if (!strip || !mark) return;
    const int perPage = levels_per_page > 0 ? levels_per_page : 1;
    // Levels count from 1: with 8 per page, level 11 gives ((11 - 1) / 8) * 8 + 1 = 9, the first
    // level of the second page.
    const int first = ((level - 1) / perPage) * perPage + 1;
    if (first < 1 || first >= static_cast<int>(Levels_Unlocked.size()) || !Levels_Unlocked[first]) return;
    GameObject& button = *Levels_Unlocked[first];
    // A hidden button still has its place on the strip.
    const glm::vec2 at = WorldCentre(button);
    const glm::vec2 target = WorldCentre(*mark);
    const float scale = strip->transform().lossyScale().x;
    const glm::vec3 now = strip->transform().localPosition();
    from_ = now;
    to_ = now;
    if (Scroll_Type == ScrollType::HORIZONTAL) {
        // The gap is measured in world units but applied to a local position: 100 units at scale 2
        // become a shift of 50. A scale of zero counts as 1 to avoid dividing by zero.
        const float signedShift = (target.x - at.x) / (scale != 0.0f ? scale : 1.0f);
        distance = std::abs(signedShift);
        to_.x = now.x + signedShift;
    } else {
        const float signedShift = (target.y - at.y) / (scale != 0.0f ? scale : 1.0f);
        distance = std::abs(signedShift);
        to_.y = now.y + signedShift;
    }
    time_Fac = 1.0f / frames;
    start = true;
}

void LevelSelectionScroll::Update() {
    if (!start) return;
    GameObject* strip = panel.get();
    if (!strip) {
        start = false;
        return;
    }
    // Each Update is one step whatever the frame time: with 20 frames the factor goes 0.05, 0.10
    // and so on. Once it passes 1, to_ is set exactly, so rounding leaves no offset.
    if (time_Fac <= 1.0f) {
        strip->transform().SetLocalPosition(from_ + (to_ - from_) * time_Fac);
        time_Fac += 1.0f / frames;
    } else {
        strip->transform().SetLocalPosition(to_);
        start = false;
    }
}

void LevelSelectionScroll::OnDisable() {
    start = false;
    // Without a remembered position opened_ is still zero, and the strip would jump to its
    // parent's origin.
    if (GameObject* strip = panel.get(); strip && remembered_) strip->transform().SetLocalPosition(opened_);
}

void LevelSelectionScroll::StartDrag() { start = false; }
