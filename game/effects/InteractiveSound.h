#pragma once
// The answer to sound requests sent by name to the object tagged "interactive_sound": each
// request plays its named sound.
#include <string>

#include "engine/core/Behaviour.h"

class InteractiveSound : public engine::Behaviour {
    ALLEY_COMPONENT(InteractiveSound, Behaviour)

public:
    std::string airSupport;  // named sound of the air strike's fly-over

    void play_request_air_support();
};
