#pragma once
// The "GO" arrow of the HUD: once a wave is cleared and the next one waits for the player
// to walk on, it blinks at the side of the screen where the next wave's area lies, with
// its sound now and then, until the player stands in that area or the wave starts.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class EnemyWave_System;

class GoArrow : public engine::Behaviour {
    ALLEY_COMPONENT(GoArrow, Behaviour)

public:
    engine::Ref<engine::GameObject> leftArrow;   // at the middle of the left edge
    engine::Ref<engine::GameObject> rightArrow;  // at the middle of the right edge
    float blinkPeriod = 0.6f;                    // seconds of one on-and-off
    float soundPeriod = 3.0f;                    // seconds between two calls of the sound
    std::string sfx;                             // named sound of the call

    // Both arrows start hidden.
    void Start() override;
    // Follows the wave system on play time, so it holds still while paused.
    void Update() override;

    // -1 pointing left, 1 pointing right, 0 hidden: where the player is sent now.
    int Pointing() const { return pointing_; }

private:
    // The side of the screen the next area lies on, or 0 when nobody is waiting for the player.
    int SideOfNextArea();
    void Show(int side, bool lit) const;

    engine::Ref<EnemyWave_System> waves_;
    engine::Ref<engine::GameObject> player_;
    int pointing_ = 0;
    float shownFor_ = 0.0f;
    float sinceSound_ = 0.0f;
};
