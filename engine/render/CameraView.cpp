/*
 * Builds the view and projection matrices from a pose and a lens, clamping lens values that would
 * make the projection degenerate.
 */
#include "engine/render/CameraView.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"

namespace engine {

glm::mat4 CameraView::ViewMatrix() const {
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    // The mirror comes after the inverse: for a camera at the origin without rotation, world (0,
    // 0, 5) becomes eye (0, 0, -5), in front.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 CameraView::ProjectionMatrix(float fallbackAspect) const {
    const float a = aspect > 0.0f ? aspect : (fallbackAspect > 0.0f ? fallbackAspect : 16.0f / 9.0f);
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float n = std::max(nearClip, 1e-4f);
    // Keeps far beyond near, so the depth range is not zero: near 0.3 with far 0.1 gives far
    // 0.3003.
    const float f = std::max(farClip, n * 1.001f);
    return glm::perspective(glm::radians(fov), a, n, f);
}

CameraView CameraView::LookAt(const glm::vec3& position, const glm::vec3& target, float fieldOfView) {
    CameraView view;
    view.position = position;
    view.fieldOfView = fieldOfView;
    view.rotation = LookRotation(target - position);
    return view;
}

}  // namespace engine
