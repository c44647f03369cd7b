#pragma once
// Game speed, frame rate, developer frame counter and volumes; loaded by name from the
// resources ("GameSettings").
#include "engine/core/Behaviour.h"

class GameSettings : public engine::Behaviour {
    ALLEY_COMPONENT(GameSettings, Behaviour)

public:
    float timeScale = 1.0f;
    int framerate = 60;
    bool showFPSCounter = false;
    float MusicVolume = 0.7f;
    float SFXVolume = 0.9f;

    // The resource's record, or null when it cannot be loaded.
    static GameSettings* Load();
};
