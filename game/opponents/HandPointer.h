#pragma once
// The on-screen hand that invites the player to walk on to the next area. While one is in
// the scene, a cleared wave is followed by the next one at once.
#include "engine/core/Behaviour.h"

class HandPointer : public engine::Behaviour {
    ALLEY_COMPONENT(HandPointer, Behaviour)

public:
    bool HandActive = false;

    // Stops the hand's animator and hides its children; the component stays in the scene.
    void DeActivateHandPointer();
};
