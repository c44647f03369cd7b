#pragma once
// The level clock: counts the seconds of play up from the level load into the HUD's time
// display, pausing with the time scale and stopping for good once the match is over.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class LevelHud;

class time_controller : public engine::Behaviour {
    ALLEY_COMPONENT(time_controller, Behaviour)

public:
    float init_time = 0.0f;  // seconds of play so far
    engine::Ref<LevelHud> gui_script;

    // Starts from the time since the level loaded and finds the HUD (tag "ingamegui").
    void Start() override;
    void Update() override;
};
