#pragma once
// The level's enemies as the fighters see them: every enemy that has started and not died,
// in arrival order, and the active ones among them. The lists belong to the class, but an
// enemy leaves them when its object is destroyed, so nothing of a level outlives the level's
// scene: a restarted level starts with none. EnemyManager gives them their tactics.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class EnemyRoster {
public:
    // Every enemy that has started and not died, in arrival order.
    static inline std::vector<engine::Ref<engine::GameObject>> enemyList;
    // The entries of enemyList that still exist and are active, as last rebuilt.
    static inline std::vector<engine::Ref<engine::GameObject>> activeEnemies;

    static void getActiveEnemies();
    static void DisableAllEnemyAIs();
    static void PlayerHasDied();
};
