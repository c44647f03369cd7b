#pragma once
// Keeps its object turned to the main camera, upright: a name plate over a fighter, a
// price tag hanging in the showroom.
#include "engine/core/Behaviour.h"

class Billboard : public engine::Behaviour {
    ALLEY_COMPONENT(Billboard, Behaviour)

public:
    // Turn about the vertical only, so the plate stays upright when the camera looks down.
    bool keepUpright = true;

    // After the camera has moved for the frame.
    void LateUpdate() override;
};
