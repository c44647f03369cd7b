#pragma once
// A short, fading rattle of the camera's aim that starts each time the component is
// switched on and switches itself off when done. It turns the camera's local rotation
// only, so it adds to CamShake's offset and to the rig's follow.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

class CameraShakeEffect : public engine::Behaviour {
    ALLEY_COMPONENT(CameraShakeEffect, Behaviour)

public:
    float duration = 0.5f;   // real seconds
    float amplitude = 1.5f;  // degrees of pitch and yaw at the start, fading to 0
    float frequency = 18.0f; // wobbles per second

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 phase_{0.0f};
    float elapsed_ = 0.0f;
};
