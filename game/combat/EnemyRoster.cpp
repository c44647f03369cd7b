/*
 * Rebuilds the active part of the enemy list on demand and switches off the AI of those enemies
 * when the player dies.
 */
#include "game/combat/EnemyRoster.h"

#include "game/combat/IEdgeWalkEnemy.h"

using engine::GameObject;
using engine::Ref;

void EnemyRoster::getActiveEnemies() {
    activeEnemies.clear();
    for (const Ref<GameObject>& enemy : enemyList) {
        const GameObject* g = enemy.get();
        if (g && g->activeInHierarchy()) activeEnemies.push_back(enemy);
    }
}

void EnemyRoster::DisableAllEnemyAIs() {
    // Rebuilt first, because the stored list may be out of date.
    getActiveEnemies();
    for (const Ref<GameObject>& enemy : activeEnemies) {
        const GameObject* g = enemy.get();
        if (IEdgeWalkEnemy* ai = g ? g->GetComponent<IEdgeWalkEnemy>() : nullptr) ai->SetEnableAI(false);
    }
}

void EnemyRoster::PlayerHasDied() {
    // Must come before the clear, since it reads enemyList.
    DisableAllEnemyAIs();
    enemyList.clear();
}
