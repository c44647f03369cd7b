#pragma once
// The waves of one level, the size of each wave's opening group, the level's style and the
// bosses it may end with (none listed: any of the wave system's).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/UnitEnums.h"
#include "game/opponents/EnemyWave.h"

struct Waves_Info {
    ALLEY_RECORD(Waves_Info)

    std::vector<EnemyWave> Waves;
    // 1 sends one enemy at a time.
    int NumOf_MaxAttackers = 1;
    Level_Type levelType = Level_Type::Fighting;
    std::vector<engine::Ref<engine::GameObject>> Bosses;
};
