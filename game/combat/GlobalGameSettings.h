#pragma once
// Process-wide values that outlive every scene: the fighter template to copy for the
// player, and the level list with the current entry.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/LevelData.h"

class GlobalGameSettings {
public:
    static inline engine::Ref<engine::GameObject> Player1Prefab;
    static inline std::vector<::LevelData> LevelData;
    static inline int currentLevelId = 0;
};
