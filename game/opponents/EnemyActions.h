#pragma once
// The body of every enemy: walking towards or away from the player, facing, attacking
// with its attack list, the hit check at the striking frame, throwing a carried weapon,
// and taking blows (block, hit streak, flinch, knock-down flight, lying, ground hits,
// stand-up). It takes no decisions: EnemyAI derives from it and drives it every frame.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "game/combat/DamageObject.h"
#include "game/combat/IDamagable.h"
#include "game/combat/LayerMask.h"
#include "game/combat/UnitEnums.h"
#include "game/opponents/ENEMYTACTIC.h"
#include "game/opponents/RANGE.h"
#include "game/opponents/TextAsset.h"

namespace engine {
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace engine

class IGrabStick;
class UnitAnimator;
struct Weapon;

// Told of each destroyed enemy (the wave system counts kills with it).
using UnitEventHandler = std::function<void(engine::GameObject*)>;

class EnemyActions : public engine::Behaviour, public IDamagable<DamageObject> {
    ALLEY_COMPONENT(EnemyActions, Behaviour)

public:
    EnemyActions();

    engine::Ref<engine::GameObject> target;
    engine::Ref<UnitAnimator> animator;
    engine::Ref<engine::GameObject> GFX;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::CapsuleCollider> capsule;
    std::vector<DamageObject> AttackList;
    bool PickRandomAttack = false;
    float hitZRange = 2.0f;
    float defendChance = 0.0f;
    float hitRecoveryTime = 0.4f;
    float standUpTime = 1.1f;
    bool canDefendDuringAttack = false;
    bool AttackPlayerAirborne = false;
    // The record the next hit check applies: an entry of AttackList or the carried
    // weapon's record, never a copy, so a receiver's change to it stays.
    DamageObject* lastAttack = nullptr;
    int AttackCounter = 0;
    bool canHitEnemies = false;
    bool canHitDestroyableObjects = false;
    float lastAttackTime = 0.0f;
    bool pickARandomName = false;
    std::shared_ptr<TextAsset> enemyNamesList;
    std::string enemyName;
    float attackRangeDistance = 1.4f;
    float closeRangeDistance = 2.0f;
    float midRangeDistance = 3.0f;
    float farRangeDistance = 4.5f;
    float RangeMarging = 1.0f;
    float walkSpeed = 1.95f;
    float walkBackwardSpeed = 1.2f;
    float sightDistance = 10.0f;
    float attackInterval = 1.2f;
    float rotationSpeed = 15.0f;
    float lookaheadDistance = 0.0f;
    bool ignoreCliffs = false;
    float KnockdownTimeout = 0.0f;
    float KnockdownUpForce = 5.0f;
    float KnockbackForce = 4.0f;
    LayerMask HitLayerMask;
    LayerMask CollisionLayer;
    // Street furniture (breakable crates) that an enemy walks round rather than into.
    LayerMask PropLayer;
    bool randomizeValues = true;
    float zSpreadMultiplier = 3.0f;
    RANGE range = RANGE::ATTACKRANGE;
    ENEMYTACTIC enemyTactic = ENEMYTACTIC::ENGAGE;
    UNITSTATE enemyState = UNITSTATE::IDLE;
    DIRECTION currentDirection = static_cast<DIRECTION>(0);
    bool targetSpotted = false;
    bool cliffSpotted = false;
    bool wallspotted = false;
    bool isGrounded = false;
    bool isDead = false;
    glm::vec3 moveDirection{0.0f};
    float distance = 0.0f;
    glm::vec3 fixedVelocity{0.0f};
    bool updateVelocity = false;
    bool Picked_Item = false;
    std::vector<UNITSTATE> NoMovementStates;
    std::vector<UNITSTATE> HitableStates;
    float ZSpread = 0.0f;
    glm::vec3 distanceToTarget{0.0f};
    std::vector<UNITSTATE> defendableStates;
    static inline engine::Event<engine::GameObject*> OnUnitDestroy;
    // The HUD and the on-screen stick, found at start; plain objects until the HUD exists.
    engine::Ref<engine::GameObject> ingameguiScript;
    engine::Ref<engine::GameObject> Joystick;
    bool Hard_Knockdown = false;
    float Min_Distance_For_KnockDown = 0.0f;
    bool once = false;
    int count = 0;
    bool Allowed_Grab = true;
    float Min_Distance_To_MoveBack = 0.0f;
    engine::Ref<engine::GameObject> min_Move_Pos_Obj;
    int hitKnockDownCount = 0;
    float hitKnockDownResetTime = 2.0f;
    float LastHitTime = 0.0f;
    int KnockDownHits = 6;

    // Set-up: HUD, name, target, the manager's active list, blockable states, hit layers.
    void OnStart();
    // Per-enemy variation of speeds, intervals and knock-down forces.
    void SetRandomValues();
    // Physics step: hands a pending velocity to the body once.
    void OnFixedUpdate();
    // After the frame: folds the model's root motion into the enemy's position.
    void OnLateUpdate();

    void Ready();
    void LookAtTarget(engine::GameObject* t);
    void TurnToDir(DIRECTION dir);
    void WalkTo(float proximityRange, float movementMargin);
    void Move(const glm::vec3& vector, float speed);
    void SetVelocity(const glm::vec3& v);
    void ATTACK();
    void CheckForHit();

    void Hit(DamageObject& d) override;
    void Defend();
    void UpdateHitCounter();
    void ShowHitEffectAtPosition(const glm::vec3& pos, const DamageObject& d);
    void KnockDownSequence(engine::GameObject* inflictor);
    void GroundHit();

    bool IsGrounded();
    bool WallSpotted();
    bool PitfallSpotted();

    float BodyRadius() const;
    // The depth offset an engaging enemy walks to: its own place among the engagers,
    // spread on both sides of the player and all within attack depth.
    float EngageDepth() const;
    // A push away from other enemies' bodies that this one stands on; zero when clear.
    glm::vec3 KeepApart() const;
    // Steps off a neighbour's body; false when there is none to step off (or no way to).
    bool StepApart();

    void Throw_Weapon();
    void Enable_Enemies();
    void destroyCurrentWeapon(float delay);
    void Leave_Item();
    void Destroy_Weapon();

    std::string GetRandomName();
    void DestroyUnit();

protected:
    // The AI switch, the carried weapon and the object in the hand belong to EnemyAI;
    // the body reaches them through these.
    virtual bool AIEnabled() const = 0;
    virtual void SetAIEnabled(bool on) = 0;
    // The carried weapon, or null when none is carried.
    virtual Weapon* CarriedWeapon() = 0;
    // Forgets the carried weapon.
    virtual void ClearCarriedWeapon() = 0;
    // The object put into the hand on pickup, or null.
    virtual engine::GameObject* HeldObject() const = 0;

    // Cancel the enemy's delayed calls / stop its routines, but not a throw's aftermath:
    // the other enemies' wake-up and the spent weapon's break are scheduled again.
    void CancelCalls();
    void StopRoutines();

private:
    static constexpr float kEnableEnemiesDelay = 2.0f;
    static constexpr size_t kBlowRoom = 8;

    // A blow's overlap and whom it struck, kept between blows so a blow allocates nothing.
    std::vector<engine::Collider*> overlap_;
    std::vector<engine::Ref<engine::GameObject>> struck_;

    // Where the body would stand one look-ahead along direction: the centre the wall and
    // prop probes test. Needs the capsule.
    glm::vec3 ProbeAhead(const engine::CapsuleCollider& body, const glm::vec3& direction) const;
    bool PropAhead(const glm::vec3& direction) const;
    // Walks along direction (any length) when nothing is in the way; a negative speed
    // walks backwards (the clip's sign), at its size.
    bool WalkAlong(const glm::vec3& direction, float speed);
    // The step across a blocked way ahead (unit, flat) on the enemy's side of the obstacle;
    // zero when nothing blocks it.
    glm::vec3 WayRoundObstacle(const glm::vec3& ahead) const;

    // The grab chain's first hold; the held combo's first blow only holds (true: no hurt).
    void SeizeForGrab();
    bool HoldForCombo(DamageObject& d);
    // Sound, sparks, shake and the health taken; false when the blow was the last one.
    bool Hurt(const DamageObject& d, bool sparkAtKnee);
    void Flinch(engine::GameObject* attacker);
    engine::Routine KnockDownRoutine(engine::Ref<engine::GameObject> inflictor);
    engine::Routine GroundHitRoutine();
    engine::Routine DestroyWeaponRoutine(float delay);
    void SetAIOfAllEnemies(bool on);
    IGrabStick* Stick() const;
    void SetJoystickGrabFlag(bool stop);
    void PlaceAtGrabPoint();
    void ShowLandingDust();
    void ShakeCamera(float intensity);
    float VerticalVelocity() const;
    bool InStates(const std::vector<UNITSTATE>& states) const;
    bool TargetJumping() const;

    // Scaled time when the other enemies wake after a throw, real time when the spent
    // weapon breaks; negative while nothing is pending.
    float enableEnemiesAt_ = -1.0f;
    float breakWeaponAt_ = -1.0f;
};
