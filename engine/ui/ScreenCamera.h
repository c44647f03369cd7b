#pragma once
// What the UI needs of a camera to project a screen point into the world: the ray through
// a screen pixel. The render module's camera implements it; UI functions that take one
// accept null for screen canvases, whose world space is already screen pixels.
#include <glm/glm.hpp>

namespace engine {

class ScreenCamera {
public:
    virtual ~ScreenCamera() = default;
    // The ray from the camera through a screen point (pixels, origin bottom-left, y up).
    virtual void ScreenPointToRay(glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction) const = 0;
};

}  // namespace engine
