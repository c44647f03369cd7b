/*
 * Registers the spawn point's type and its prefab field by name.
 */
#include "game/combat/PlayerSpawnPoint.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(PlayerSpawnPoint)
void PlayerSpawnPoint::Describe(engine::Schema<PlayerSpawnPoint>& s) {
    s.field("defaultPlayerPrefab", &PlayerSpawnPoint::defaultPlayerPrefab);
}
