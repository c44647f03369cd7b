#pragma once
// On a fighter's model: street fighters are drawn side-on, the model turned a quarter from
// the fighter's facing (which looks along world z), so they face along the street. In the
// ring (game mode 3) the fight runs along world z itself, so the model turns back to face
// the way the fighter does, towards the opponent.
#include "engine/core/Behaviour.h"

class RingFacing : public engine::Behaviour {
    ALLEY_COMPONENT(RingFacing, Behaviour)

public:
    void Awake() override;
};
