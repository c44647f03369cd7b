/*
 * Gives drawn components their world box, by moving the virtual localBounds with the object's
 * matrix, and tests that box against the main camera's frustum.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/render/Camera.h"

namespace engine {

ALLEY_TYPE(Renderer)
void Renderer::Describe(Schema<Renderer>& s) {
    s.field("castShadows", &Renderer::castShadows).field("receiveShadows", &Renderer::receiveShadows);
}

Bounds Renderer::bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }

bool Renderer::isVisible() const {
    if (!enabled() || !gameObject().activeInHierarchy()) return false;
    // With no main camera in the world, nothing counts as visible.
    const Camera* camera = Camera::MainOf(gameObject().world());
    return camera != nullptr && camera->GetFrustum().Intersects(bounds());
}

}  // namespace engine
