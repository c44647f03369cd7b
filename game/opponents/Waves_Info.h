#pragma once
// The waves of one level, the size of each wave's opening group and the level's style.
#include <vector>

#include "engine/core/Component.h"
#include "game/combat/UnitEnums.h"
#include "game/opponents/EnemyWave.h"

struct Waves_Info {
    ALLEY_RECORD(Waves_Info)

    std::vector<EnemyWave> Waves;
    // 1 sends one enemy at a time.
    int NumOf_MaxAttackers = 1;
    Level_Type levelType = Level_Type::Fighting;
};
