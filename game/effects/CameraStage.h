#pragma once
// Keeps a small stage (a showroom of models with its own lights and backdrop) standing in
// front of the main camera, level and facing it, wherever the scene's camera is: a menu
// panel can then bring its stage without knowing the menu's set. It keeps its own size
// in metres whatever its parent's scale.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class CameraStage : public engine::Behaviour {
    ALLEY_COMPONENT(CameraStage, Behaviour)

public:
    // Metres along the camera's right, world up, and the camera's level forward, for a
    // camera of fieldOfView; a narrower or wider lens moves the stage back or in so that
    // it fills the same part of the picture.
    glm::vec3 offset{0.0f, -1.0f, 5.0f};
    float fieldOfView = 50.0f;

    void OnEnable() override;
    // After the camera has moved for the frame.
    void LateUpdate() override;

private:
    void Place();
};
