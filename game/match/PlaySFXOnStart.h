#pragma once
// Plays a library sound at its own position, attached to itself, when it starts.
#include <string>

#include "engine/core/Behaviour.h"

class PlaySFXOnStart : public engine::Behaviour {
    ALLEY_COMPONENT(PlaySFXOnStart, Behaviour)

public:
    std::string sfx;

    void Start() override;
};
