#pragma once
// The registry of the level's enemies and the arbiter of who may attack the player: the
// first few in arrival order engage, the others keep a medium distance and wait. The
// lists belong to the class, but an enemy leaves them when its object is destroyed, so
// nothing of a level outlives the level's scene: a restarted level starts with none.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class EnemyManager {
public:
    // Every enemy that has started and not died, in arrival order.
    static inline std::vector<engine::Ref<engine::GameObject>> enemyList;
    // The entries of enemyList that still exist and are active, as last rebuilt.
    static inline std::vector<engine::Ref<engine::GameObject>> activeEnemies;

    static void getActiveEnemies();
    // The scene's EnemyWaveSystem limit when it has one, otherwise 3.
    static int MaxEnemyAttacking();
    // The first MaxEnemyAttacking() active enemies engage, the rest keep a medium distance.
    static void SetEnemyTactics();
    static void RemoveEnemyFromList(engine::GameObject* g);
    // A waiting enemy that was hit engages and the first other active enemy waits instead.
    static void setAgressive(engine::GameObject* enemy);
    // Drops an enemy whose object is going, without reassigning tactics (the scene may be
    // going with it).
    static void ForgetEnemy(const engine::GameObject* g);
    // Where an engaging enemy stands among the engaging active enemies, in arrival order.
    struct EngagerPlace {
        int index = 0;
        int count = 1;
    };
    // {0, 1} for an enemy that is not an engaging active enemy.
    static EngagerPlace EngagerPlaceOf(const engine::GameObject* enemy);
    static void DisableAllEnemyAIs();
    static void PlayerHasDied();
};
