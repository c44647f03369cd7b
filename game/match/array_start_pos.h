#pragma once
// The level's start marker: on wake it puts the fighter (tag "Player") on it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class array_start_pos : public engine::Behaviour {
    ALLEY_COMPONENT(array_start_pos, Behaviour)

public:
    engine::Ref<engine::Transform> player_start_pos;

    void Awake() override;
};
