#pragma once
// On the intro fighter's model: relays the wall-run clip's animation event to the intro's
// controller above it.
#include "engine/core/Behaviour.h"

class AnimatorScript : public engine::Behaviour {
    ALLEY_COMPONENT(AnimatorScript, Behaviour)

public:
    // Starts the glide to the second wall and fires "idle" on its own animator.
    void GoToNextWall();
};
