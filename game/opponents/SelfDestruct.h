#pragma once
// Removes its object selfdestruct_in seconds after it starts; 0 keeps it for good. A pooled
// projectile goes back to its pool instead, and its timer starts again at each launch.
#include "engine/core/Behaviour.h"
#include "game/effects/LifeTimer.h"

class SelfDestruct : public engine::Behaviour {
    ALLEY_COMPONENT(SelfDestruct, Behaviour)

public:
    float selfdestruct_in = 4.0f;

    void Start() override;
    // Counted from now; a pooled projectile calls it again at each launch after its first.
    void Arm();
    void Disarm() { timer_.Disarm(); }
    void LateUpdate() override;

private:
    LifeTimer timer_;
};
