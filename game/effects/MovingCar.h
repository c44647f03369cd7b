#pragma once
// A car driving along the street for scenery: it moves along world x at a steady speed
// and, past one end of its stretch, comes back in at the other.
#include "engine/core/Behaviour.h"

class MovingCar : public engine::Behaviour {
    ALLEY_COMPONENT(MovingCar, Behaviour)

public:
    float speed = 8.0f;    // metres per second along world x; negative drives towards −x
    float minX = -60.0f;   // the stretch driven; an empty stretch never wraps
    float maxX = 60.0f;

    void Update() override;
};
