/*
 * Answers the two messages of an intro's fader: DOStarterThings swaps the cutscene for the
 * playable level while the screen is dark, and OFFADER then switches off the object this sits on.
 */
#include "game/match/FaderController.h"

#include "engine/core/Schema.h"
#include "game/match/game_starter.h"

ALLEY_TYPE(FaderController)
void FaderController::Describe(engine::Schema<FaderController>& s) {
    s.field("Camera_OBJ", &FaderController::Camera_OBJ);
    s.field("_GameStarter", &FaderController::_GameStarter);
    s.field("CutSCene", &FaderController::CutSCene);
    s.field("ingAMEpANEL", &FaderController::ingAMEpANEL);
    s.field("JoyStick", &FaderController::JoyStick);
    s.field("EnemyWaveSystem", &FaderController::EnemyWaveSystem);
    s.method("DOStarterThings", &FaderController::DOStarterThings);
    s.method("OFFADER", &FaderController::OFFADER);
}

void FaderController::DOStarterThings() {
    if (CutSCene) CutSCene->SetActive(false);
    if (game_starter* starter = _GameStarter.get()) {
        starter->DoStarterAwakeThings();
        starter->DoStarterTabToPlayThings();
    }
    // The level objects come on only after both starter steps have run, and unset references are
    // skipped. The loop goes over pointers, so the Refs are not copied.
    for (engine::Ref<engine::GameObject>* object : {&JoyStick, &EnemyWaveSystem, &ingAMEpANEL, &Camera_OBJ}) {
        if (*object) (*object)->SetActive(true);
    }
}

void FaderController::OFFADER() { gameObject().SetActive(false); }
