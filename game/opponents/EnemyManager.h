#pragma once
// The registry of the level's enemies and the arbiter of who may attack the player: the
// first few in arrival order engage, the others keep a medium distance and wait. The
// lists belong to the class and outlive scene loads; entries whose enemy is gone stay in
// the registry (they still count for new arrivals' depth places) and are skipped when
// the active list is rebuilt.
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
    static void DisableAllEnemyAIs();
    static void PlayerHasDied();
};
