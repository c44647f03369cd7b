#pragma once
// A vertical look controller: the pointer's vertical axis tilts the object up and down
// within limits, more slowly while aiming; dorecoil kicks the tilt.
#include "engine/core/Behaviour.h"

class camerarotate : public engine::Behaviour {
    ALLEY_COMPONENT(camerarotate, Behaviour)

public:
    float sensitivityY = 6.0f;
    float minimumY = -70.0f;
    float maximumY = 70.0f;
    float rotationY = 0.0f;
    float aimSens = 2.0f;
    float normalSens = 6.0f;
    float speed = 1.0f;
    float smooth = 0.5f;

    // Raises the tilt by frame time x recoil x 20 degrees; the limits apply next frame.
    void dorecoil(float recoil);

    void Update() override;
};
