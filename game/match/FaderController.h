#pragma once
// The start path of a level that opens with an intro cutscene: when the cutscene's fader
// ends, the match starts at once, with no tap-to-play panel and no start adverts.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class game_starter;

class FaderController : public engine::Behaviour {
    ALLEY_COMPONENT(FaderController, Behaviour)

public:
    engine::Ref<engine::GameObject> Camera_OBJ;
    engine::Ref<game_starter> _GameStarter;
    engine::Ref<engine::GameObject> CutSCene;
    engine::Ref<engine::GameObject> ingAMEpANEL;
    engine::Ref<engine::GameObject> JoyStick;
    engine::Ref<engine::GameObject> EnemyWaveSystem;

    // Animation events of the cutscene fader.
    void DOStarterThings();
    void OFFADER();
};
