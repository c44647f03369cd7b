#pragma once
// Turns its object steadily about its own axes: a plinth, a fan, a spinning coin.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class Rotator : public engine::Behaviour {
    ALLEY_COMPONENT(Rotator, Behaviour)

public:
    glm::vec3 degreesPerSecond{0.0f, 30.0f, 0.0f};  // about the object's local x, y and z
    bool unscaledTime = true;

    void Update() override;
};
