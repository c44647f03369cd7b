#pragma once
// The decisions of every enemy, taken each frame on top of its body: where the player is
// (a range class), and, by the tactic the enemy manager gave it, walk in, keep a distance,
// stand or attack. It also registers the enemy, spreads the enemies in depth, picks up and
// throws knives and stones lying in the street, and lets the enemy die.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/ICombatEnemy.h"
#include "game/combat/UnitEnums.h"
#include "game/combat/Weapon.h"
#include "game/opponents/EnemyActions.h"
#include "game/opponents/IPowerButtonEnemy.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

class EnemyAI : public EnemyActions, public ICombatEnemy, public IPowerButtonEnemy {
    ALLEY_COMPONENT(EnemyAI, EnemyActions)

public:
    EnemyAI();

    bool enableAI = false;
    // The visible mesh; projectiles and the extra-power button ask whether it is on screen.
    engine::Ref<engine::Renderer> mesh;
    engine::Ref<engine::GameObject> Hand_OBj;
    engine::Ref<engine::GameObject> Partical_For_Magic_Kick;
    engine::Ref<engine::GameObject> itemInRange;
    engine::Ref<engine::Transform> weaponBone;
    // Empty while no weapon is carried.
    std::optional<Weapon> currentWeapon;
    float Min_Dist_Throw = 5.0f;
    std::vector<UNITSTATE> ActiveAIStates;
    bool ONCE_READY = false;
    bool Allow_Move_Back = false;
    bool Allow_Cross_Wall_Enemy = false;
    engine::Ref<engine::GameObject> PlayerWeapon;
    bool Is_Equip = false;

    // Registers with the enemy manager, takes an arrival depth, schedules the spread.
    void Start() override;
    // The decision step.
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // A destroyed enemy (removed after its death, or going with its scene) leaves the
    // registry, so no later level counts it.
    void OnDestroy() override;
    // Knives and stones lying in the street.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Measures the player and classifies the distance; FARRANGE without a target.
    RANGE GetDistanceToTarget();
    // Chooses the action for this frame from range and tactic (a boxer chooses its own).
    virtual void AI();
    void SetEnemyTactic(ENEMYTACTIC tactic) { enemyTactic = tactic; }
    // Centres the arrival indices on the player's depth, spaced by body widths.
    void SetZSpread();
    // The health system's "Death" message.
    void Death();
    // Throws the carried weapon once the player is within Min_Dist_Throw.
    void Check_Distance_Throw();

    void ItemInRange(engine::GameObject* item);
    void ItemOutOfRange(engine::GameObject* item);
    void interactWithItem();
    void pickupItem();
    void equipWeapon(const Weapon& weapon);
    // The carried weapon, or null.
    Weapon* GetCurrentWeapon() { return currentWeapon ? &*currentWeapon : nullptr; }

    // The player's edge walk-around.
    float DistanceToPlayer() const override { return distance; }
    float AttackRangeDistance() const override { return attackRangeDistance; }
    bool AllowCrossWall() const override { return Allow_Cross_Wall_Enemy; }
    void SetEnableAI(bool on) override { enableAI = on; }
    UNITSTATE EnemyState() const override { return enemyState; }
    void SetEnemyState(UNITSTATE state) override { enemyState = state; }
    DIRECTION CurrentDirection() const override { return currentDirection; }

    // The extra-power button, the player's fighter and the animation bridge.
    bool IsDead() const override { return isDead; }
    bool IsMeshVisible() const override;
    bool Engaging() const override { return enemyTactic == ENEMYTACTIC::ENGAGE; }
    bool AIEnabled() const override { return enableAI; }
    engine::GameObject* MagicKickEffect() const override { return Partical_For_Magic_Kick.get(); }
    void SetAllowedGrab(bool allowed) override { Allowed_Grab = allowed; }
    UnitAnimator* AnimatorBridge() const override;
    void HitFrame() override { CheckForHit(); }
    void MoveEnded() override { Ready(); }
    void TurnTo(DIRECTION dir) override { TurnToDir(dir); }
    void EquipWeapon(const Weapon& weapon) override { equipWeapon(weapon); }

protected:
    void SetAIEnabled(bool on) override { enableAI = on; }
    Weapon* CarriedWeapon() override { return GetCurrentWeapon(); }
    void ClearCarriedWeapon() override;
    engine::GameObject* HeldObject() const override { return PlayerWeapon.get(); }

private:
    bool InActiveAIStates() const;
    bool TargetCanBeHit() const;
};
