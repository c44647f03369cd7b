#pragma once
// The base of everything drawn from an object: shadow settings, the world box and the
// visibility test game code uses.
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"

namespace engine {

class Renderer : public Behaviour {
    ALLEY_COMPONENT(Renderer, Behaviour)

public:
    bool castShadows = true;
    bool receiveShadows = true;

    // The drawn thing's box in its object's space (empty for the base).
    virtual Bounds localBounds() const { return Bounds{}; }
    // The box in world space.
    Bounds bounds() const;
    // Enabled, on an active object, and inside the main camera's view. Pure math: the
    // same with or without a window.
    bool isVisible() const;
};

}  // namespace engine
