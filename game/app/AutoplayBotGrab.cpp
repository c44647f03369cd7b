// The bot's set pieces: on a lone enemy (not a boss) it now and then steps in, seizes it
// and plays the grab chain through the knees and the headbutt to the throw, and meeting a
// lone enemy that walks in just outside punch reach it now and then lets the one-button
// attack choose, which may pick the magic kick.
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/app/AutoplayBot.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitState.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyWave_System.h"

using U = UNITSTATE;

namespace {

// The seize's box surely reaches an enemy standing this close along the street; the bot
// steps in from punch reach to there.
constexpr float kGrabReach = 0.95f;
// The one-button attack picks a run move or the magic kick for an enemy between these
// street distances; the bot keeps a little inside them.
constexpr float kOneButtonNear = 2.03f;
constexpr float kOneButtonFar = 2.22f;
// Shares of the chances taken.
constexpr float kGrabChance = 0.3f;
constexpr float kOneButtonChance = 0.5f;

bool Alone(const EnemyAI& enemy, std::vector<engine::GameObject*>& enemies) {
    engine::GameObject::FindGameObjectsWithTag("Enemy", enemies);
    for (const engine::GameObject* g : enemies) {
        const EnemyAI* e = g->GetComponent<EnemyAI>();
        if (e && e != &enemy && !e->isDead) return false;
    }
    return !enemy.isDead;
}

// Stepping in on a boss walks into its heavy swings: it is fought with blows only.
bool IsBoss(const EnemyAI& enemy) {
    const engine::GameObject* waves = engine::GameObject::FindWithTag("wavesystem");
    const EnemyWave_System* system = waves ? waves->GetComponent<EnemyWave_System>() : nullptr;
    return system && system->Boss.get() == &enemy.gameObject();
}

}  // namespace

bool AutoplayBot::SetPiece(engine::GameObject& player, const EnemyAI& enemy, float dx, float dz, double now) {
    const PlayerCombat& combat = *player.GetComponent<PlayerCombat>();
    const UnitState* state = player.GetComponent<UnitState>();
    if (!state) return false;
    const U s = state->currentState;
    if (grabbing_) return GrabChain(combat, s, enemy, now);

    const bool ready = (s == U::IDLE || s == U::WALK) && combat.isGrounded;
    const float gap = std::abs(dx);
    if (gap > kOneButtonFar) oneButtonTried_ = false;
    const bool facing = static_cast<float>(Sign(combat.currentDirection)) * dx > 0.0f;
    const bool inDepth = std::abs(dz) < combat.hitZRange * 0.5f - style_.depthMargin;
    if (!ready || !facing || !inDepth || !Alone(enemy, enemies_)) {
        if (!ready) grabTried_ = false;
        grabStepIn_ = false;
        return false;
    }

    // Walking in head-on, just outside punch reach.
    if (gap > kOneButtonNear && gap < kOneButtonFar && !oneButtonTried_ && enemy.enemyState == U::WALK &&
        enemy.currentDirection != combat.currentDirection && combat.CanAttack) {
        oneButtonTried_ = true;
        if (rng_.Value() >= kOneButtonChance) return false;
        Press("AllinOne");
        Release("AllinOne");
        return true;
    }
    // In punch reach: now and then step in and seize it, unless it swings meanwhile.
    const bool seizable = gap <= style_.reach && enemy.Allowed_Grab && enemy.enemyState != U::ATTACK && !IsBoss(enemy);
    if (seizable && !grabTried_) {
        grabTried_ = true;
        grabStepIn_ = rng_.Value() < kGrabChance;
    }
    if (!seizable) grabStepIn_ = false;
    if (!grabStepIn_) return false;
    if (gap > kGrabReach) {
        Stick(glm::vec2(dx > 0.0f ? -1.0f : 1.0f, 0.0f));
        return true;
    }
    Stick(glm::vec2(0.0f));
    grabStepIn_ = false;
    Press("GRABCOMBO");
    Release("GRABCOMBO");
    grabbing_ = true;
    grabPressAt_ = -1.0;
    return true;
}

bool AutoplayBot::GrabChain(const PlayerCombat& combat, UNITSTATE s, const EnemyAI& enemy, double now) {
    // A step plays, or the enemy is still held between two steps; otherwise the chain
    // is over: thrown, missed or let go.
    const bool held = combat.GrabChainUnderWay() && !enemy.enableAI;
    if (s != U::GRABCOMBO && !held) {
        grabbing_ = false;
        return false;
    }
    const bool stepLeft = combat.attackNum < static_cast<int>(combat.GRABCOMBO.size()) - 1;
    const bool wanted = stepLeft && ((s == U::GRABCOMBO && !combat.continueGRABCOMBO) || (s == U::IDLE && held));
    if (!wanted) {
        grabPressAt_ = -1.0;
        return true;
    }
    if (grabPressAt_ < 0.0) {
        grabPressAt_ = now + Between(style_.pressMin, style_.pressMax);
        return true;
    }
    if (now < grabPressAt_) return true;
    grabPressAt_ = -1.0;
    Press("GRABCOMBO");
    Release("GRABCOMBO");
    return true;
}
