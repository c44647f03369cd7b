/*
 * Registers the type and exposes its enemy list and the generate_enemies name to the schema.
 */
#include "game/opponents/enemy_spawner.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(enemy_spawner)

void enemy_spawner::Describe(engine::Schema<enemy_spawner>& s) {
    s.field("enemies", &enemy_spawner::enemies).method("generate_enemies", &enemy_spawner::generate_enemies);
}
