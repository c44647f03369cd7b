/*
 * Registers two helper components of the fight tests with the engine, and lists the HUD methods
 * that can be called by name.
 */
#include "FightFixture.h"

namespace fight_test {

ALLEY_TYPE(FakeHud)
void FakeHud::Describe(engine::Schema<FakeHud>& s) {
    s.method("Remove_Ui_Buttons", &FakeHud::Remove_Ui_Buttons)
        .method("Make_Ui_Buttons_True", &FakeHud::Make_Ui_Buttons_True)
        .method("game_lost_called", &FakeHud::game_lost_called);
}

// The schema stays empty; tests read its hit count directly.
ALLEY_TYPE(HitRecorder)
void HitRecorder::Describe(engine::Schema<HitRecorder>&) {}

}  // namespace fight_test
