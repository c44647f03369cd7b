#pragma once
// The class-wide volumes: music and sound effects, 0..1, from the saved values. The sound
// players read them; the settings screen and boot write them.
#include "engine/core/Behaviour.h"

class GameManager1 : public engine::Behaviour {
    ALLEY_COMPONENT(GameManager1, Behaviour)

public:
    // The music volume read on wake.
    float value = 0.0f;

    // Before any GameManager1 wakes they hold the saved values' default.
    static inline float music_volume = 0.5f;
    static inline float sound_volume = 0.5f;

    // Reads "music_value" and "sound_value", writing 0.5 under a missing one.
    void Awake() override;
};
