#pragma once
// The arbiter of who among the level's enemies (the roster it builds on) may attack the
// player: the first few in arrival order engage, the others keep a medium distance and wait.
#include "engine/core/GameObject.h"
#include "game/combat/EnemyRoster.h"

class EnemyManager : public EnemyRoster {
public:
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
};
