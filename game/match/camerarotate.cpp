/*
 * Keeps the tilt in rotationY and writes it to the object's local rotation each frame. Update adds
 * the mouse movement, clamps the sum and applies it. dorecoil adds to the same angle, so a kick
 * stays until the mouse moves it back.
 */
#include "game/match/camerarotate.h"

#include <algorithm>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

ALLEY_TYPE(camerarotate)
void camerarotate::Describe(engine::Schema<camerarotate>& s) {
    s.field("sensitivityY", &camerarotate::sensitivityY, engine::NumberRange::AtLeast(0))
        .field("minimumY", &camerarotate::minimumY)
        .field("maximumY", &camerarotate::maximumY)
        .field("rotationY", &camerarotate::rotationY)
        .field("aimSens", &camerarotate::aimSens, engine::NumberRange::AtLeast(0))
        .field("normalSens", &camerarotate::normalSens, engine::NumberRange::AtLeast(0))
        .field("speed", &camerarotate::speed, engine::NumberRange::AtLeast(0))
        .field("smooth", &camerarotate::smooth, engine::NumberRange::AtLeast(0))
        .method("dorecoil", &camerarotate::dorecoil);
}

void camerarotate::dorecoil(float recoil) { rotationY += engine::Time::deltaTime() * recoil * 20.0f; }

void camerarotate::Update() {
    // Chosen anew each frame, so a value put into sensitivityY from outside is overwritten before
    // it is used.
    sensitivityY = engine::Input::GetButton("Aim") ? aimSens : normalSens;
    rotationY += engine::Input::GetAxis("Mouse Y") * sensitivityY * smooth * (engine::Time::deltaTime() * speed);
    rotationY = std::clamp(rotationY, minimumY, maximumY);
    const float yaw = transform().localEulerAngles().y;
    // The stored tilt is negated for the x angle; yaw is read back so that turning done elsewhere
    // is kept.
    transform().SetLocalEulerAngles({-rotationY, yaw, 0.0f});
}
