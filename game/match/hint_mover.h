#pragma once
// A spinning pointer that flies to its target and disappears on arrival, or at once when
// it has none.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class hint_mover : public engine::Behaviour {
    ALLEY_COMPONENT(hint_mover, Behaviour)

public:
    engine::Ref<engine::GameObject> enemy_player;
    float speed = 0.0f;  // units per second

    void Update() override;

    void get_enemy_obj(engine::GameObject* enemy_to_reach);
};
