#pragma once
// The player fighter's current state, plus the anchor points of its rig that enemies and
// set pieces look up on the object tagged "Player".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/UnitEnums.h"

namespace engine {
class Animator;
}

class UnitState : public engine::Behaviour {
    ALLEY_COMPONENT(UnitState, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> points_For_enemy;
    engine::Ref<engine::GameObject> point_for_Grab;
    engine::Ref<engine::GameObject> move_Position;
    engine::Ref<engine::GameObject> Pos_For_Enemy_Magic_Kick;
    engine::Ref<engine::Animator> Player_Animator;
    engine::Ref<engine::GameObject> Back_Wall_Pos;
    engine::Ref<engine::GameObject> Front_Wall_Pos;
    UNITSTATE currentState = UNITSTATE::IDLE;

    void SetState(UNITSTATE state) { currentState = state; }
};
