/*
 * Registers the marker type with no fields of its own.
 */
#include "game/combat/ProjectileSpawnPos.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(ProjectileSpawnPos)
void ProjectileSpawnPos::Describe(engine::Schema<ProjectileSpawnPos>&) {}
