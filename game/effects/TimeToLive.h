#pragma once
// Removes its object LifeTime seconds after it starts; a pooled effect goes back to its
// pool instead, and its time starts again each time it is shown.
#include "engine/core/Behaviour.h"
#include "game/effects/LifeTimer.h"

class TimeToLive : public engine::Behaviour {
    ALLEY_COMPONENT(TimeToLive, Behaviour)

public:
    float LifeTime = 0.0f;

    void Start() override;
    // Counted from now.
    void Arm();
    void LateUpdate() override;

private:
    LifeTimer timer_;
};
