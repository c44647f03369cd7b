/*
 * Keeps the player's progress through the hints as a number under "tut": 0 is unseen, Start writes
 * 1, shoot_tut 4 and complete_tut 5.
 */
#include "game/match/tutorial.h"

#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

ALLEY_TYPE(tutorial)
void tutorial::Describe(engine::Schema<tutorial>& s) {
    s.field("move_tut_panel", &tutorial::move_tut_panel)
        .field("shoot_tut_panel", &tutorial::shoot_tut_panel)
        .method("move_tut", &tutorial::move_tut)
        .method("shoot_tut", &tutorial::shoot_tut)
        .method("complete_tut", &tutorial::complete_tut);
}

void tutorial::Start() {
    if (PlayerPrefs::GetInt("tut") != 0) return;
    if (move_tut_panel) move_tut_panel->SetActive(true);
    // Written as the panel opens, not when the hint is finished, so leaving the level early does
    // not bring it back.
    PlayerPrefs::SetInt("tut", 1);
}

void tutorial::move_tut() {}

void tutorial::shoot_tut() { PlayerPrefs::SetInt("tut", 4); }

void tutorial::complete_tut() {
    PlayerPrefs::SetInt("tut", 5);
    if (shoot_tut_panel) shoot_tut_panel->SetActive(false);
}
