#pragma once
// Makes sure a coin balance exists in scenes that read it before anything has written one.
#include "engine/core/Behaviour.h"

class store : public engine::Behaviour {
    ALLEY_COMPONENT(store, Behaviour)

public:
    // Writes 0 coins when "total_coins" is absent.
    void Awake() override;
};
