#pragma once
// Projecting a screen point onto a UI element's plane, as pointer handlers need (a stick
// knob follows the finger across its ring's plane).
#include <glm/glm.hpp>

namespace engine {

class RectTransform;
class ScreenCamera;

class RectTransformUtility {
public:
    // Where the ray through screenPoint meets the element's plane, in world space. With no
    // camera the ray runs straight into the screen (screen canvases). False when the ray
    // runs along the plane or, with a camera, meets it behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const ScreenCamera* camera, glm::vec3& worldPoint);
    // The same point in the element's local space (the pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const ScreenCamera* camera, glm::vec2& localPoint);
    // The projected point lies inside the element's rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const ScreenCamera* camera = nullptr);
};

}  // namespace engine
