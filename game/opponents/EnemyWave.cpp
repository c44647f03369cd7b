/*
 * Registers the wave's fields with the engine's schema under their own names, with zero as the
 * lowest enemy count.
 */
#include "game/opponents/EnemyWave.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(EnemyWave)

void EnemyWave::Describe(engine::Schema<EnemyWave>& s) {
    s.field("WaveName", &EnemyWave::WaveName)
        .field("AreaCollider", &EnemyWave::AreaCollider)
        .field("EnemyList", &EnemyWave::EnemyList)
        .field("NumOfEnemies_In_Wave", &EnemyWave::NumOfEnemies_In_Wave, engine::NumberRange::AtLeast(0));
}
