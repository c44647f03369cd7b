/*
 * Registers UnitState with the engine's schema, tying its anchor references, animator and current
 * state to text keys.
 */
#include "game/combat/UnitState.h"

#include "engine/anim/Animator.h"
#include "engine/core/Schema.h"

ALLEY_TYPE(UnitState)
void UnitState::Describe(engine::Schema<UnitState>& s) {
    // The keys are plain strings, so renaming a member in code does not change its key here.
    s.field("points_For_enemy", &UnitState::points_For_enemy)
        .field("point_for_Grab", &UnitState::point_for_Grab)
        .field("move_Position", &UnitState::move_Position)
        .field("Pos_For_Enemy_Magic_Kick", &UnitState::Pos_For_Enemy_Magic_Kick)
        .field("Player_Animator", &UnitState::Player_Animator)
        .field("Back_Wall_Pos", &UnitState::Back_Wall_Pos)
        .field("Front_Wall_Pos", &UnitState::Front_Wall_Pos)
        .field("currentState", &UnitState::currentState);
}
