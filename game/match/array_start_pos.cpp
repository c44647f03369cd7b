/*
 * Moves the object tagged "Player" to the marker once, on Awake, and leaves its rotation alone;
 * without a fighter or a marker nothing moves.
 */
#include "game/match/array_start_pos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"

ALLEY_TYPE(array_start_pos)
void array_start_pos::Describe(engine::Schema<array_start_pos>& s) {
    s.field("player_start_pos", &array_start_pos::player_start_pos);
}

void array_start_pos::Awake() {
    engine::GameObject* fighter = engine::GameObject::FindWithTag("Player");
    if (fighter && player_start_pos) fighter->transform().SetPosition(player_start_pos->position());
}
