#include "game/opponents/BoxerAI.h"

#include <algorithm>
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
// After a punch it backs off for this long.
constexpr float kBackOffTime = 0.7f;
// Punches from further along the line than this, or from further off its line beside the
// player's, cannot reach it.
constexpr float kThreatGap = 2.2f;
constexpr float kThreatLine = 0.6f;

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
        .field("reactionTime", &B::reactionTime, engine::NumberRange::AtLeast(0))
        .field("damageScale", &B::damageScale, engine::NumberRange::AtLeast(0));
}

void BoxerAI::Start() {
    EnemyAI::Start();
    restDefendChance_ = defendChance;
    for (DamageObject& attack : AttackList) {
        attack.damage = std::max(1, static_cast<int>(std::lround(static_cast<float>(attack.damage) * damageScale)));
    }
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
    // Only a punch that can reach is worth a guard; one thrown from off its line cannot.
    const glm::vec3 apart = t->transform().position() - transform().position();
    const bool reaches = std::abs(apart.z) <= kThreatGap && std::abs(apart.x - lineOffset) <= kThreatLine;
    if (!reaches || static_cast<float>(engine::Random::Percent()) >= guardChance) return;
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
    if (static_cast<float>(engine::Random::Percent()) < counterChance) Strike();
}

void BoxerAI::AI() {
    const GameObject* t = target.get();
    if (!t) return;
    LookAtTarget(target.get());
    const glm::vec3 own = transform().position();
    const glm::vec3 player = t->transform().position();
    const float now = engine::Time::time();
    const bool rested = now - struckAt_ > attackInterval;
    // Rested, it steps in to punch; just after a punch it backs off to its stand-off
    // distance; otherwise it holds its ground there, neither chased into the ropes nor
    // letting the player crowd it.
    const float gap = player.z + boxingDistance - own.z;
    float wanted = own.z;
    if (rested) {
        wanted = player.z + boxingDistance;
    } else if (now - struckAt_ < kBackOffTime || own.z - player.z > holdDistance + kSettle) {
        wanted = player.z + holdDistance;
    } else if (own.z - player.z < boxingDistance - kSettle) {
        wanted = player.z + boxingDistance;
    }
    const glm::vec3 goal{player.x - lineOffset, own.y, wanted};
    const bool inLine = std::abs(own.x - goal.x) < 2.0f * kSettle;
    if (rested && inLine && std::abs(gap) < 2.0f * kSettle) {
        const PlayerCombat* fighter = t->GetComponent<PlayerCombat>();
        if (fighter && fighter->Can_Get_Hit) {
            Strike();
            return;
        }
    }
    if (glm::length(glm::vec2(goal.x - own.x, goal.z - own.z)) < kSettle) {
        Ready();
        return;
    }
    StepTo(goal, goal.z < own.z);
}

void BoxerAI::Strike() {
    struckAt_ = engine::Time::time();
    ATTACK();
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
