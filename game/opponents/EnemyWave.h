#pragma once
// One wave of a level: its area of the street, the enemies placed for it and how many
// enemies it sends in total.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

struct EnemyWave {
    ALLEY_RECORD(EnemyWave)

    std::string WaveName = "Wave";
    engine::Ref<engine::BoxCollider> AreaCollider;
    std::vector<engine::Ref<engine::GameObject>> EnemyList;
    int NumOfEnemies_In_Wave = 0;
};
