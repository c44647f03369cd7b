#include "game/effects/CameraStage.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

ALLEY_TYPE(CameraStage)
void CameraStage::Describe(engine::Schema<CameraStage>& s) { s.field("offset", &CameraStage::offset).field("fieldOfView", &CameraStage::fieldOfView); }

void CameraStage::OnEnable() { Place(); }

void CameraStage::LateUpdate() { Place(); }

void CameraStage::Place() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform& eye = camera->transform();
    glm::vec3 ahead = eye.forward();
    ahead.y = 0.0f;
    // A camera looking straight down has no level forward; the stage keeps its place.
    if (glm::dot(ahead, ahead) < 1e-6f) return;
    ahead = glm::normalize(ahead);
    // The picture's right: the camera looks along +z, so a camera facing -z has +x on its right.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
    const float lens = std::tan(glm::radians(fieldOfView) * 0.5f) / std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    transform().SetPosition(eye.position() + right * offset.x + glm::vec3(0, offset.y, 0) + ahead * (offset.z * lens));
    // The stage's front (+z) turns to the camera.
    transform().LookAlong(-ahead);
    // Metres stay metres under a scaled parent (a panel inside a screen canvas).
    if (const engine::Transform* parent = transform().parent()) {
        const glm::vec3 inherited = parent->lossyScale();
        if (inherited.x != 0.0f && inherited.y != 0.0f && inherited.z != 0.0f) transform().SetLocalScale(1.0f / inherited);
    }
}
