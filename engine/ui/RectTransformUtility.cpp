/*
 * Intersects a ray through a screen point with the plane of an element. The three functions build
 * on each other: the world point is found first, then turned into local space, then tested against
 * the rectangle. A failure passes up as false, and the output argument is then left unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCamera.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              const ScreenCamera* camera, glm::vec3& worldPoint) {
    glm::vec3 origin(screenPoint, 0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (camera) camera->ScreenPointToRay(screenPoint, origin, direction);
    // Must come before the position and rotation are read, since pending layout changes would
    // leave the plane in its old place.
    rect.SyncChain();
    const Transform& t = rect.transform();
    const glm::vec3 normal = t.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float denominator = glm::dot(direction, normal);
    // The ray is nearly parallel to the plane, and dividing would give a huge or infinite
    // distance.
    if (std::fabs(denominator) < 1e-6f) return false;
    const float distance = glm::dot(t.position() - origin, normal) / denominator;
    // Without a camera the ray starts at z 0 merely by convention, so an element at z -3 is still
    // met, at distance -3.
    if (camera && distance < 0.0f) return false;
    worldPoint = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              const ScreenCamera* camera, glm::vec2& localPoint) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = glm::vec2(rect.transform().InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const ScreenCamera* camera) {
    glm::vec2 local;
    // The order matters: local has no value unless the projection succeeded.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

}  // namespace engine
