#pragma once
// Shakes the main camera inside its rig: the offset curves move only the camera's local
// position, so the rig's follow and the shake add up.
#include "engine/core/Behaviour.h"
#include "engine/time/Coroutine.h"
#include "game/effects/FloatCurve.h"

class CamShake : public engine::Behaviour {
    ALLEY_COMPONENT(CamShake, Behaviour)

public:
    FloatCurve camShakeX;
    FloatCurve camShakeY;
    FloatCurve camShakeZ;
    float multiplier = 1.0f;
    bool randomize = false;
    float time = 0.5f;

    // Starts a shake of this strength; the curves are read at t in [0, time), with t
    // advancing by frame time / time, and the camera returns to its rest offset after.
    void Shake(float intensity);

private:
    engine::Routine ShakeRoutine(float intensity);
};
