#include "game/effects/Billboard.h"

#include <glm/glm.hpp>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

ALLEY_TYPE(Billboard)
void Billboard::Describe(engine::Schema<Billboard>& s) { s.field("keepUpright", &Billboard::keepUpright); }

void Billboard::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // The object's forward points at the camera, so a plate facing +z is read from the front.
    glm::vec3 towards = camera->transform().position() - transform().position();
    if (keepUpright) towards.y = 0.0f;
    if (glm::dot(towards, towards) < 1e-8f) return;
    transform().LookAlong(glm::normalize(towards));
}
