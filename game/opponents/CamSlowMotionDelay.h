#pragma once
// The hit slow motion: the game runs at slowMotionTimeScale for a stretch of real time,
// then returns to the configured game speed.
#include "engine/core/Behaviour.h"
#include "engine/time/Coroutine.h"

class CamSlowMotionDelay : public engine::Behaviour {
    ALLEY_COMPONENT(CamSlowMotionDelay, Behaviour)

public:
    float slowMotionTimeScale = 0.2f;

    // Replaces any slow motion in progress with one lasting duration real seconds.
    void StartSlowMotionDelay(float duration);
    // Animation event of the camera: switches off the camera object's animator.
    void End_Anim();

private:
    engine::Routine SlowMotionRoutine(float duration);
};
