/*
 * Steers an enemy frame by frame: Update sorts the target into a range band, and AI combines that
 * band with the current tactic to walk, strike or stand. Start enters the enemy in the manager's
 * shared list, and its place there seeds the sideways spread; Death and OnDestroy both report back
 * to the manager. Knives and stones follow their own chain: a trigger volume offers an item, a
 * delayed call asks for it, equipWeapon puts a copy in the hand, and Update throws it once the
 * target is near enough.
 */
#include "game/opponents/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/WeaponPickup.h"
#include "game/effects/GlobalAudioPlayer.h"
#include "game/opponents/EnemyManager.h"

using engine::GameObject;
using U = UNITSTATE;

namespace {
// The item of a throwable volume is its first child. A volume without children gives null, which
// interactWithItem and ItemOutOfRange both ignore.
GameObject* FirstChild(const GameObject& go) {
    const auto& children = go.transform().children();
    return children.empty() ? nullptr : &children.front()->gameObject();
}

bool IsThrowable(const GameObject& go) { return go.CompareTag("Knife") || go.CompareTag("Stone"); }
}  // namespace

ALLEY_TYPE(EnemyAI)
void EnemyAI::Describe(engine::Schema<EnemyAI>& s) {
    using E = EnemyAI;
    s.field("enableAI", &E::enableAI)
        .field("mesh", &E::mesh)
        .field("Hand_OBj", &E::Hand_OBj)
        .field("Partical_For_Magic_Kick", &E::Partical_For_Magic_Kick)
        .field("itemInRange", &E::itemInRange)
        .field("weaponBone", &E::weaponBone)
        .field("Min_Dist_Throw", &E::Min_Dist_Throw, engine::NumberRange::AtLeast(0))
        .field("ActiveAIStates", &E::ActiveAIStates)
        .field("ONCE_READY", &E::ONCE_READY)
        .field("Allow_Move_Back", &E::Allow_Move_Back)
        .field("Allow_Cross_Wall_Enemy", &E::Allow_Cross_Wall_Enemy)
        .field("PlayerWeapon", &E::PlayerWeapon)
        .field("Is_Equip", &E::Is_Equip);
    s.method("SetZSpread", &E::SetZSpread)
        .method("Death", &E::Death)
        .method("Check_Distance_Throw", &E::Check_Distance_Throw)
        .method("ItemInRange", &E::ItemInRange)
        .method("ItemOutOfRange", &E::ItemOutOfRange)
        .method("interactWithItem", &E::interactWithItem)
        .method("pickupItem", &E::pickupItem);
}

// AI runs only in the listed states, so by default an enemy in the middle of a blow or a hit
// reaction is not steered. Describe exposes the list, so content can replace it.
EnemyAI::EnemyAI() : ActiveAIStates{U::IDLE, U::WALK} {}

// ---- Frame ----

void EnemyAI::Start() {
    EnemyManager::enemyList.emplace_back(&gameObject());
    // For now this is the enemy's index in the list, 0 for the first. SetZSpread turns it into a
    // distance after a short delay, so that enemies starting together are all counted first.
    ZSpread = static_cast<float>(EnemyManager::enemyList.size()) - 1.0f;
    engine::Invoke(*this, "SetZSpread", 0.1f);
    if (randomizeValues) SetRandomValues();
    OnStart();
}

void EnemyAI::Update() {
    if (!target || !enableAI) {
        Ready();
        return;
    }
    range = GetDistanceToTarget();
    if (!isDead && enableAI) {
        // AI first runs on the frame after the target comes within sightDistance. Nothing in this
        // class's update clears targetSpotted, so the enemy keeps after a target that moves out of
        // sight again.
        if (InActiveAIStates() && targetSpotted) {
            AI();
        } else if (glm::length(distanceToTarget) < sightDistance) {
            targetSpotted = true;
        }
    }
    if (Is_Equip) Check_Distance_Throw();
}

void EnemyAI::FixedUpdate() { OnFixedUpdate(); }

void EnemyAI::LateUpdate() { OnLateUpdate(); }

void EnemyAI::OnDestroy() { EnemyManager::ForgetEnemy(&gameObject()); }

bool EnemyAI::InActiveAIStates() const {
    return std::find(ActiveAIStates.begin(), ActiveAIStates.end(), enemyState) != ActiveAIStates.end();
}

// ---- Decisions ----

RANGE EnemyAI::GetDistanceToTarget() {
    const GameObject* t = target.get();
    // Without a target the stored distances keep their last values.
    if (!t) return RANGE::FARRANGE;
    const glm::vec3 own = transform().position();
    const glm::vec3 other = t->transform().position();
    distanceToTarget = other - own;
    distance = glm::distance(other, own);
    const float dx = std::abs(distanceToTarget.x);
    const float dz = std::abs(distanceToTarget.z);
    const float depthTolerance = hitZRange / 2.0f;

    // Tested before the attack band, which would otherwise claim the same positions wherever the
    // two overlap.
    if (Allow_Move_Back && dx < Min_Distance_To_MoveBack && dz < depthTolerance) return RANGE::MOVEBACK;
    // Reach along x and depth along z are judged separately. With attackRangeDistance 1 and
    // hitZRange 1, a target at dx 0.8 is in ATTACKRANGE at dz 0.4 but only in CLOSERANGE at dz
    // 0.6.
    if (dx <= attackRangeDistance) return dz < depthTolerance ? RANGE::ATTACKRANGE : RANGE::CLOSERANGE;
    if (dx < midRangeDistance) return RANGE::CLOSERANGE;
    if (dx > closeRangeDistance && distance < farRangeDistance) return RANGE::MIDRANGE;
    return RANGE::FARRANGE;
}

bool EnemyAI::TargetCanBeHit() const {
    const GameObject* t = target.get();
    const PlayerCombat* player = t ? t->GetComponent<PlayerCombat>() : nullptr;
    return player && player->Can_Get_Hit;
}

// Relies on the range that Update measured just before; it does not measure again between steps.
void EnemyAI::AI() {
    LookAtTarget(target.get());
    if (Allow_Move_Back && range == RANGE::MOVEBACK) {
        WalkTo(attackRangeDistance, 0.0f);
        return;
    }
    // The tactic is read afresh before each step: a walk may be followed by another.
    if (range != RANGE::ATTACKRANGE) {
        if (enemyTactic == ENEMYTACTIC::ENGAGE) WalkTo(attackRangeDistance, 0.0f);
        if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) WalkTo(closeRangeDistance, RangeMarging);
    } else if (!cliffSpotted) {
        // An enemy that arrived on a neighbour's body steps off it before striking.
        if (StepApart()) return;
        // Unless cliffSpotted is set, every tactic ends up here inside attack range, so even an
        // enemy told to keep far away strikes once rested. One with Picked_Item set holds its blow
        // and stands ready.
        const bool rested = engine::Time::time() - lastAttackTime > attackInterval;
        if (rested && TargetCanBeHit() && !Picked_Item) {
            ATTACK();
        } else {
            Ready();
        }
        return;
    } else if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) {
        WalkTo(closeRangeDistance, 0.0f);
    }
    if (enemyTactic == ENEMYTACTIC::KEEPMEDIUMDISTANCE) WalkTo(midRangeDistance, RangeMarging);
    if (enemyTactic == ENEMYTACTIC::KEEPFARDISTANCE) WalkTo(farRangeDistance, RangeMarging);
    if (enemyTactic == ENEMYTACTIC::STANDSTILL) Ready();
}

void EnemyAI::SetZSpread() {
    const float n = static_cast<float>(EnemyManager::enemyList.size());
    const float radius = capsule ? capsule->radius : 0.0f;
    // Centres the line-up on zero: with three enemies, radius 0.5 and multiplier 1, the indices 0,
    // 1 and 2 become -1, 0 and 1. The result overwrites the index, so a second call would spread
    // an already spread value.
    ZSpread = zSpreadMultiplier * (ZSpread - (n - 1.0f) * 0.5f) * 2.0f * radius;
    if (ZSpread > attackRangeDistance) ZSpread = attackRangeDistance - 0.1f;
}

// ---- Death ----

void EnemyAI::Death() {
    // A blow can reach zero health more than once (one call per collider in a hit box);
    // the enemy dies, and is counted, only once.
    if (isDead) return;
    // A throw's aftermath survives: the other enemies, switched off for the throw, must
    // still wake up, and the spent weapon must still break.
    StopRoutines();
    // Delayed calls such as Ready and pickupItem must not reach an enemy that has died.
    CancelCalls();

    // Set before the calls below, so a further blow arriving through any of them stops at the
    // check above.
    isDead = true;
    enableAI = false;
    UnitAnimator* bridge = animator.get();
    if (bridge) bridge->SetAnimatorBool("isDead", true);
    Move(glm::vec3(0.0f), 0.0f);

    EnemyManager::RemoveEnemyFromList(&gameObject());
    gameObject().SetLayer(engine::Layers::NameToLayer("Default"));

    // Reads the state before it becomes DEATH below: an enemy already lying on the ground takes a
    // ground hit instead of the falling death animation.
    if (enemyState == U::KNOCKDOWNGROUNDED) {
        GroundHit();
    } else if (bridge) {
        bridge->SetAnimatorTrigger("Death");
    }
    GlobalAudioPlayer::PlaySFXAtPosition("EnemyDeath", transform().position());
    enemyState = U::DEATH;
    DestroyUnit();
    if (bridge) bridge->FlickerCoroutine(2.0f);
}

// ---- Knives and stones ----

void EnemyAI::Check_Distance_Throw() {
    const GameObject* t = target.get();
    if (!t || !currentWeapon) return;
    if (glm::distance(t->transform().position(), transform().position()) >= Min_Dist_Throw) return;
    // Cleared before the throw, so the next Update does not throw the same weapon again.
    Is_Equip = false;
    Throw_Weapon();
}

void EnemyAI::OnTriggerEnter(engine::Collider& other) {
    if (!IsThrowable(other.gameObject()) || Is_Equip) return;
    itemInRange = FirstChild(other.gameObject());
    // Five of the ten possible values take the item, an even chance. A refusal leaves the volume
    // on, so walking in again rolls anew.
    if (engine::Random::IntInclusive(0, 9) <= 4) {
        other.SetEnabled(false);
        interactWithItem();
    }
}

void EnemyAI::OnTriggerExit(engine::Collider& other) {
    // A volume switched off (by the taking above) or put away has not been walked out of:
    // the item it holds must stay in range until pickupItem takes it.
    if (!other.isActiveAndEnabled()) return;
    ItemOutOfRange(FirstChild(other.gameObject()));
}

void EnemyAI::ItemInRange(GameObject* item) { itemInRange = item; }

void EnemyAI::ItemOutOfRange(GameObject* item) {
    // Clears only a matching item, so leaving one volume after entering another does not lose the
    // newer item.
    if (item && itemInRange == item) itemInRange = nullptr;
}

void EnemyAI::interactWithItem() {
    const GameObject* item = itemInRange.get();
    if (!item) return;
    const WeaponPickup* pickup = item->GetComponent<WeaponPickup>();
    if (UnitAnimator* bridge = animator.get(); bridge && pickup) bridge->SetAnimatorTrigger(pickup->ANim_Trigger);
    // Ready comes 0.1 seconds after pickupItem, so the item is requested while the pickup
    // animation is still playing.
    engine::Invoke(*this, "Ready", 0.3f);
    engine::Invoke(*this, "pickupItem", 0.2f);
}

void EnemyAI::pickupItem() {
    // Looked up again after the delay; if the item has gone or left range by then, nothing is
    // picked up.
    if (GameObject* item = itemInRange.get()) item->SendMessage("OnPickup", engine::Ref<GameObject>(&gameObject()));
}

void EnemyAI::equipWeapon(const Weapon& weapon) {
    currentWeapon = weapon;
    // Written to this enemy's own copy of the record, leaving the caller's weapon unchanged.
    currentWeapon->damageObject.inflictor = &gameObject();
    const GameObject* hand = weapon.playerHandPrefab.get();
    // A weapon without a hand prefab is recorded but not held: Is_Equip is not set here, so Update
    // has nothing to throw.
    if (!hand) return;
    Picked_Item = true;
    GameObject& held = gameObject().world().Instantiate(*hand, weaponBone.get());
    PlayerWeapon = &held;
    // From here the record refers to the object in the hand, no longer to the prefab it was made
    // from.
    currentWeapon->playerHandPrefab = &held;
    Is_Equip = true;
}

void EnemyAI::ClearCarriedWeapon() {
    // The thrown weapon's record may still be the one the next hit check would read.
    if (currentWeapon && lastAttack == &currentWeapon->damageObject) lastAttack = nullptr;
    currentWeapon.reset();
}

bool EnemyAI::IsMeshVisible() const {
    const engine::Renderer* r = mesh.get();
    return r && r->isVisible();
}

UnitAnimator* EnemyAI::AnimatorBridge() const { return animator.get(); }
