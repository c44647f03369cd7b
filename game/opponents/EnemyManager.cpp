/*
 * Deals out the right to attack by walking the roster's list of active enemies and setting a
 * tactic on each one's EnemyAI. A full deal rebuilds that list first, while a hit enemy's
 * promotion and the place lookup use it as it stands, so they must cope with entries whose object
 * has gone.
 */
#include "game/opponents/EnemyManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyWaveSystem.h"

using engine::GameObject;
using engine::Ref;

namespace {
EnemyAI* AIOf(const Ref<GameObject>& enemy) {
    const GameObject* g = enemy.get();
    return g ? g->GetComponent<EnemyAI>() : nullptr;
}

void SetTactic(const Ref<GameObject>& enemy, ENEMYTACTIC tactic) {
    if (EnemyAI* ai = AIOf(enemy)) ai->SetEnemyTactic(tactic);
}
}  // namespace

int EnemyManager::MaxEnemyAttacking() {
    constexpr int kDefaultMaxAttackers = 3;
    if (!engine::World::HasCurrent()) return kDefaultMaxAttackers;
    const auto* waves = engine::World::Current().FindObjectOfType<EnemyWaveSystem>();
    return waves ? waves->MaxAttackers : kDefaultMaxAttackers;
}

void EnemyManager::SetEnemyTactics() {
    getActiveEnemies();
    // With a limit of 3 and five active enemies, indices 0 to 2 engage and 3 and 4 wait.
    for (size_t i = 0; i < activeEnemies.size(); ++i) {
        const bool engages = static_cast<int>(i) < MaxEnemyAttacking();
        SetTactic(activeEnemies[i], engages ? ENEMYTACTIC::ENGAGE : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
    }
}

void EnemyManager::RemoveEnemyFromList(GameObject* g) {
    if (g) {
        const auto it = std::find(enemyList.begin(), enemyList.end(), g);
        if (it != enemyList.end()) enemyList.erase(it);
    }
    // Runs even for a null or unlisted enemy, and rebuilds the active list, which is why only
    // enemyList is edited above.
    SetEnemyTactics();
}

void EnemyManager::setAgressive(GameObject* enemy) {
    if (!enemy) return;
    SetTactic(enemy, ENEMYTACTIC::ENGAGE);
    for (const Ref<GameObject>& other : activeEnemies) {
        // An entry destroyed since the last rebuild is no one to send back.
        if (!other || other == enemy) continue;
        SetTactic(other, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
        return;
    }
}

// No rebuild follows here, so the entry has to leave both lists.
void EnemyManager::ForgetEnemy(const GameObject* g) {
    const auto same = [g](const Ref<GameObject>& entry) { return entry.get() == g; };
    std::erase_if(enemyList, same);
    std::erase_if(activeEnemies, same);
}

// The index counts the living engagers ahead of this one: with A engaging, B waiting and C
// engaging, C gets {1, 2}.
EnemyManager::EngagerPlace EnemyManager::EngagerPlaceOf(const GameObject* enemy) {
    EngagerPlace place;
    int engagers = 0;
    bool found = false;
    for (const Ref<GameObject>& entry : activeEnemies) {
        const EnemyAI* ai = AIOf(entry);
        if (!ai || ai->isDead || ai->enemyTactic != ENEMYTACTIC::ENGAGE) continue;
        if (entry.get() == enemy) {
            place.index = engagers;
            found = true;
        }
        ++engagers;
    }
    if (!found) return {};
    place.count = engagers;
    return place;
}
