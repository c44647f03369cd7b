#pragma once
// Draws a camera-space canvas with the scene's main camera when the canvas names none, so
// a panel made elsewhere (a prefab) puts its pictures behind the 3D models in front of that
// camera: a showroom's fighters stand in front of the panel, not under it. A canvas inside
// another draws as part of that one, so the outermost canvas is the one given the camera.
#include "engine/core/Behaviour.h"

class CanvasOnMainCamera : public engine::Behaviour {
    ALLEY_COMPONENT(CanvasOnMainCamera, Behaviour)

public:
    void OnEnable() override;
};
