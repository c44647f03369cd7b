#pragma once
// Removes its object selfdestruct_in seconds after it starts; 0 keeps it for good.
#include "engine/core/Behaviour.h"

class SelfDestruct : public engine::Behaviour {
    ALLEY_COMPONENT(SelfDestruct, Behaviour)

public:
    float selfdestruct_in = 4.0f;

    void Start() override;
};
