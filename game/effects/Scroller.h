#pragma once
// Slides its object steadily and starts again after a set distance, so a repeating
// pattern (stripes behind a menu, clouds, a ticker) seems to run on for ever. A UI element
// slides its anchored position, anything else its local position.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class Scroller : public engine::Behaviour {
    ALLEY_COMPONENT(Scroller, Behaviour)

public:
    glm::vec3 velocity{-60.0f, 0.0f, 0.0f};  // units per second (canvas units for UI)
    float repeatDistance = 240.0f;          // the pattern's period; 0 never starts again
    bool unscaledTime = true;

    void Awake() override;
    void Update() override;

private:
    glm::vec3 start_{0.0f};
    float travelled_ = 0.0f;
};
