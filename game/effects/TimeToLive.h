#pragma once
// Removes its object LifeTime seconds after it starts.
#include "engine/core/Behaviour.h"

class TimeToLive : public engine::Behaviour {
    ALLEY_COMPONENT(TimeToLive, Behaviour)

public:
    float LifeTime = 0.0f;

    void Start() override;
};
