#pragma once
// A camera on an object: it looks along its transform's forward from the transform's world
// pose, so a shake that moves a child camera inside its rig shows in the picture. The main
// camera is the enabled one on the first active object tagged "MainCamera".
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/CameraView.h"
#include "engine/render/Frustum.h"

namespace engine {

class World;

class Camera : public Behaviour {
    ALLEY_COMPONENT(Camera, Behaviour)

public:
    static constexpr float kReferenceAspect = 16.0f / 9.0f;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Width over height for visibility and screen points. It stays at the 1280x720 shape
    // whatever the window's, so "is it on screen" never depends on the window.
    float aspect = kReferenceAspect;

    // The main camera of the current world, or null.
    static Camera* main();
    static Camera* MainOf(const World& world);

    // The pose and lens now.
    CameraView View() const;
    Frustum GetFrustum() const;
    // (0, 0) bottom-left to (1, 1) top-right of the picture; z is the distance in front.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
};

}  // namespace engine
