/*
 * Registers the attacker limit with the schema, with zero as its lowest value.
 */
#include "game/opponents/EnemyWaveSystem.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(EnemyWaveSystem)

void EnemyWaveSystem::Describe(engine::Schema<EnemyWaveSystem>& s) { s.field("MaxAttackers", &EnemyWaveSystem::MaxAttackers, engine::NumberRange::AtLeast(0)); }
