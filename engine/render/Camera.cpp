/*
 * Finds the main camera and turns a camera's world pose and lens into a CameraView, which does the
 * matrix work. GetFrustum and WorldToViewportPoint both go through View with kReferenceAspect as
 * the fallback, so visibility and screen points agree on one picture shape.
 */
#include "engine/render/Camera.h"

#include "engine/core/Schema.h"
#include "engine/core/World.h"

namespace engine {

ALLEY_TYPE(Camera)
void Camera::Describe(Schema<Camera>& s) {
    s.field("fieldOfView", &Camera::fieldOfView, NumberRange::Between(1, 179))
        .field("nearClipPlane", &Camera::nearClipPlane, NumberRange::Above(0))
        .field("farClipPlane", &Camera::farClipPlane, NumberRange::Above(0))
        .field("backgroundColor", &Camera::backgroundColor)
        .field("aspect", &Camera::aspect, NumberRange::AtLeast(0));
}

Camera* Camera::main() { return World::HasCurrent() ? MainOf(World::Current()) : nullptr; }

Camera* Camera::MainOf(const World& world) {
    for (const auto& object : world.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy() || !object->CompareTag("MainCamera")) continue;
        for (const auto& c : object->components()) {
            if (c->isDestroyed() || !c->type().IsA(StaticType())) continue;
            Camera* camera = static_cast<Camera*>(c.get());
            // The first enabled match wins; a tagged object whose cameras are all disabled does
            // not end the search.
            if (camera->enabled()) return camera;
        }
    }
    return nullptr;
}

CameraView Camera::View() const {
    CameraView view;
    view.position = transform().position();
    view.rotation = transform().rotation();
    view.fieldOfView = fieldOfView;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.aspect = aspect;
    return view;
}

Frustum Camera::GetFrustum() const { return Frustum(View().ViewProjection(kReferenceAspect)); }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const CameraView view = View();
    const glm::vec4 clip = view.ViewProjection(kReferenceAspect) * glm::vec4(world, 1.0f);
    const float distance = glm::dot(world - view.position, view.forward());
    // A point level with the eye cannot be divided by w, so it gets the picture's centre. A point
    // behind the eye has a negative z and mirrored x and y, so test z before using them.
    if (clip.w == 0.0f) return {0.5f, 0.5f, distance};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, distance};
}

}  // namespace engine
