// EnemyActions on foot: walking to a distance from the player, the ground, wall and cliff
// probes, and how enemies share the street: engaging enemies take separate depths inside
// the player's attack reach, bodies keep apart, and a prop in the way is walked round.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/UnitAnimator.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyActions.h"
#include "game/opponents/EnemyManager.h"

using engine::GameObject;
using U = UNITSTATE;

namespace {
glm::vec3 Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// How far inside the attack depth tolerance the outermost engager stands, so that the
// small drift of walking and of keeping apart never carries it out of reach.
constexpr float kReachMargin = 0.2f;
// Space left between two bodies beyond their radii.
constexpr float kBodyGap = 0.05f;
}  // namespace

float EnemyActions::BodyRadius() const { return capsule ? capsule->radius : 0.0f; }

float EnemyActions::EngageDepth() const {
    // Centred on the player's depth and spaced by body widths like the arrival spread, but
    // squeezed so that every engager, however many, can stand within attack depth.
    const EnemyManager::EngagerPlace place = EnemyManager::EngagerPlaceOf(&gameObject());
    if (place.count < 2) return 0.0f;
    const float reach = std::max(hitZRange / 2.0f - kReachMargin, 0.0f);
    const float spacing = std::min(zSpreadMultiplier * 2.0f * BodyRadius(), 2.0f * reach / (place.count - 1));
    return (place.index - (place.count - 1) * 0.5f) * spacing;
}

glm::vec3 EnemyActions::KeepApart() const {
    // Each neighbour closer than the two bodies' radii pushes, the harder the closer; two
    // enemies on the very same spot part along depth by arrival order.
    const glm::vec3 own = Flat(transform().position());
    glm::vec3 push(0.0f);
    bool earlier = true;
    for (const engine::Ref<GameObject>& entry : EnemyManager::activeEnemies) {
        const GameObject* other = entry.get();
        if (other == &gameObject()) {
            earlier = false;
            continue;
        }
        const EnemyAI* ai = other ? other->GetComponent<EnemyAI>() : nullptr;
        if (!ai || ai->isDead) continue;
        const float gap = BodyRadius() + ai->BodyRadius() + kBodyGap;
        const glm::vec3 away = own - Flat(other->transform().position());
        const float apart = glm::length(away);
        if (apart >= gap) continue;
        const glm::vec3 direction = apart > 1e-4f ? away / apart : glm::vec3(0.0f, 0.0f, earlier ? 1.0f : -1.0f);
        push += direction * (1.0f - apart / gap);
    }
    return push;
}

glm::vec3 EnemyActions::ProbeAhead(const engine::CapsuleCollider& body, const glm::vec3& direction) const {
    return transform().position() + body.center + Normalized(direction) * lookaheadDistance;
}

bool EnemyActions::PropAhead(const glm::vec3& direction) const {
    const engine::CapsuleCollider* body = capsule.get();
    if (!body || PropLayer.value == 0) return false;
    return engine::Physics::CheckSphere(ProbeAhead(*body, direction), body->radius, PropLayer.value,
                                        engine::QueryTriggers::Ignore);
}

void EnemyActions::WalkTo(float proximityRange, float movementMargin) {
    LookAtTarget(target.get());
    enemyState = U::WALK;
    const GameObject* t = target.get();
    if (!t) {
        Move(glm::vec3(0.0f), 0.0f);
        return;
    }
    const float depth = enemyTactic == ENEMYTACTIC::ENGAGE ? EngageDepth() : ZSpread;
    const glm::vec3 d = t->transform().position() - (transform().position() + glm::vec3(0.0f, 0.0f, depth));
    const glm::vec3 apart = KeepApart();

    if (distance >= proximityRange) {
        const glm::vec3 ahead = Normalized({d.x, 0.0f, d.z});
        if (WalkAlong(ahead + apart, walkSpeed)) return;
        const glm::vec3 round = WayRoundObstacle(ahead);
        if (WalkAlong(round, walkSpeed) || WalkAlong(-round, walkSpeed)) return;
    }
    if (distance <= proximityRange - movementMargin) {
        if (WalkAlong(Normalized({-d.x, 0.0f, 0.0f}) + apart, -walkBackwardSpeed)) return;
    }
    // Standing: first make room for a neighbour on the same spot.
    if (WalkAlong(apart, -walkBackwardSpeed)) return;
    Move(glm::vec3(0.0f), 0.0f);
    if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorFloat("MovementSpeed", 0.0f);
}

bool EnemyActions::WalkAlong(const glm::vec3& direction, float speed) {
    moveDirection = direction;
    if (glm::length(direction) < 1e-4f || PropAhead(direction)) return false;
    if (!IsGrounded() || WallSpotted() || PitfallSpotted()) return false;
    Move(Normalized(moveDirection), std::abs(speed));
    // The walking clip plays forwards or backwards with the sign of the speed.
    const engine::Rigidbody* body = rb.get();
    const float squared = body ? glm::dot(body->velocity(), body->velocity()) : 0.0f;
    if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorFloat("MovementSpeed", speed < 0.0f ? -squared : squared);
    return true;
}

bool EnemyActions::StepApart() {
    const glm::vec3 apart = KeepApart();
    if (glm::length(apart) < 1e-4f) return false;
    enemyState = U::WALK;
    return WalkAlong(apart, -walkBackwardSpeed);
}

glm::vec3 EnemyActions::WayRoundObstacle(const glm::vec3& ahead) const {
    // A step across the way ahead, to the side of the obstacle the enemy already stands on,
    // so that it keeps going round the same side until the way is clear.
    const engine::CapsuleCollider* body = capsule.get();
    if (!body || PropLayer.value == 0) return glm::vec3(0.0f);
    const std::vector<engine::Collider*> found =
        engine::Physics::OverlapSphere(ProbeAhead(*body, ahead), body->radius, PropLayer.value, engine::QueryTriggers::Ignore);
    if (found.empty()) return glm::vec3(0.0f);
    const glm::vec3 across{-ahead.z, 0.0f, ahead.x};
    const float offset = glm::dot(Flat(transform().position() - found.front()->bounds().center()), across);
    return offset < 0.0f ? -across : across;
}

// ---- Probes ----

bool EnemyActions::IsGrounded() {
    const engine::CapsuleCollider* body = capsule.get();
    if (!body) return isGrounded = false;
    const engine::Bounds box = body->bounds();
    const glm::vec3 centre = box.center();
    const glm::vec3 bottom = centre - glm::vec3(0.0f, box.extents().y - 0.1f, 0.0f);
    isGrounded = engine::Physics::CheckCapsule(centre, bottom, body->radius, CollisionLayer.value);
    return isGrounded;
}

bool EnemyActions::WallSpotted() {
    const engine::CapsuleCollider* body = capsule.get();
    if (!body) return wallspotted = false;
    wallspotted = engine::Physics::CheckSphere(ProbeAhead(*body, moveDirection), body->radius, CollisionLayer.value);
    return wallspotted;
}

bool EnemyActions::PitfallSpotted() {
    if (ignoreCliffs) return cliffSpotted = false;
    const float radius = capsule ? capsule->radius : 0.0f;
    const float side = (radius + lookaheadDistance) * Normalized(moveDirection).x;
    const glm::vec3 origin = transform().position() + glm::vec3(side, 0.3f, 0.0f);
    cliffSpotted = !engine::Physics::Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), 1.0f, CollisionLayer.value);
    return cliffSpotted;
}
