#include "game/opponents/BoxerAI.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/time/Time.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"

using engine::GameObject;
using U = UNITSTATE;

namespace {
// Close enough to its spot to stand rather than shuffle.
constexpr float kSettle = 0.12f;
// Punches from further along the line than this cannot reach it: not worth a guard.
constexpr float kThreatGap = 2.2f;

bool IsStrike(U s) { return s == U::PUNCH || s == U::KICK || s == U::ATTACK; }
}  // namespace

ALLEY_TYPE(BoxerAI)
void BoxerAI::Describe(engine::Schema<BoxerAI>& s) {
    using B = BoxerAI;
    s.field("boxingDistance", &B::boxingDistance, engine::NumberRange::AtLeast(0))
        .field("holdDistance", &B::holdDistance, engine::NumberRange::AtLeast(0))
        .field("lineOffset", &B::lineOffset)
        .field("guardChance", &B::guardChance, engine::NumberRange::Between(0, 100))
        .field("counterChance", &B::counterChance, engine::NumberRange::Between(0, 100))
        .field("reactionTime", &B::reactionTime, engine::NumberRange::AtLeast(0));
}

void BoxerAI::Start() {
    EnemyAI::Start();
    restDefendChance_ = defendChance;
}

void BoxerAI::Update() {
    EnemyAI::Update();
    if (isDead || !enableAI || !target) return;
    WatchPlayer();
    Guard();
}

void BoxerAI::WatchPlayer() {
    const GameObject* t = target.get();
    const PlayerCombat* player = t ? t->GetComponent<PlayerCombat>() : nullptr;
    const UnitState* state = t ? t->GetComponent<UnitState>() : nullptr;
    if (!player || !state || !IsStrike(state->currentState) || player->lastAttackTime == seenAttackAt_) return;
    seenAttackAt_ = player->lastAttackTime;
    const float gap = std::abs(t->transform().position().z - transform().position().z);
    if (gap > kThreatGap || static_cast<float>(engine::Random::Percent()) >= guardChance) return;
    const float length = player->lastAttack ? player->lastAttack->duration : 0.4f;
    guardFrom_ = seenAttackAt_ + reactionTime;
    guardUntil_ = seenAttackAt_ + length;
}

void BoxerAI::Guard() {
    const float now = engine::Time::time();
    const bool inWindow = now >= guardFrom_ && now < guardUntil_;
    if (inWindow && !guardUp_ && (enemyState == U::IDLE || enemyState == U::WALK)) {
        guardUp_ = true;
        defendChance = 100.0f;
        enemyState = U::DEFEND;
        Move(glm::vec3(0.0f), 0.0f);
        if (UnitAnimator* bridge = animator.get()) {
            bridge->SetAnimatorFloat("MovementSpeed", 0.0f);
            bridge->SetAnimatorTrigger("Defend");
        }
        return;
    }
    if (!guardUp_ || inWindow) return;
    guardUp_ = false;
    defendChance = restDefendChance_;
    guardFrom_ = guardUntil_ = -1.0f;
    // A blow that broke through the guard has already put the boxer in its hit reaction.
    if (enemyState != U::DEFEND) return;
    Ready();
    if (static_cast<float>(engine::Random::Percent()) < counterChance) ATTACK();
}

void BoxerAI::AI() {
    const GameObject* t = target.get();
    if (!t) return;
    LookAtTarget(target.get());
    const glm::vec3 own = transform().position();
    const glm::vec3 player = t->transform().position();
    const bool rested = engine::Time::time() - lastAttackTime > attackInterval;
    const float gap = rested ? boxingDistance : holdDistance;
    const glm::vec3 goal{player.x - lineOffset, own.y, player.z + gap};
    const float off = glm::length(glm::vec2(goal.x - own.x, goal.z - own.z));
    const bool inLine = std::abs(own.x - goal.x) < kSettle * 2.0f;
    if (rested && inLine && std::abs(own.z - goal.z) < kSettle * 2.0f) {
        const PlayerCombat* fighter = t->GetComponent<PlayerCombat>();
        if (fighter && fighter->Can_Get_Hit) {
            ATTACK();
            return;
        }
    }
    if (off < kSettle) {
        Ready();
        return;
    }
    StepTo(goal, goal.z < own.z);
}

void BoxerAI::StepTo(const glm::vec3& goal, bool closing) {
    enemyState = U::WALK;
    const glm::vec3 own = transform().position();
    glm::vec3 way{goal.x - own.x, 0.0f, goal.z - own.z};
    const float length = glm::length(way);
    way /= length;
    const float speed = closing ? walkSpeed : walkBackwardSpeed;
    // Small corrections are taken slowly, so it settles instead of overshooting.
    Move(way, std::min(speed, length * 6.0f));
    if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorFloat("MovementSpeed", closing ? speed : -speed);
}
