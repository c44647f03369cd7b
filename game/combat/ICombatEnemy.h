#pragma once
// What the player's fighter, the animation bridge and a weapon pickup need from an enemy
// beyond the edge walk-around: whether it is down or on screen, whether it engages, its AI
// and grab switches, its animation bridge, its striking frame and end of move, its facing
// the weapon it picks up and the magic kick's mark. The enemy component offers it; they find it with GetComponent.
#include "game/combat/IEdgeWalkEnemy.h"
#include "game/combat/UnitEnums.h"

namespace engine {
class GameObject;
}
class UnitAnimator;
struct Weapon;

class ICombatEnemy : public IEdgeWalkEnemy {
public:
    virtual bool IsDead() const = 0;
    virtual bool IsMeshVisible() const = 0;
    // Told by the enemy manager to attack rather than keep its distance.
    virtual bool Engaging() const = 0;
    virtual bool AIEnabled() const = 0;
    virtual void SetAllowedGrab(bool allowed) = 0;
    // The bridge to its animated model, or null.
    virtual UnitAnimator* AnimatorBridge() const = 0;
    // The striking frame of its attack clip: its own hit check.
    virtual void HitFrame() = 0;
    // The end of a move: it returns to ready.
    virtual void MoveEnded() = 0;
    virtual void TurnTo(DIRECTION dir) = 0;
    virtual void EquipWeapon(const Weapon& weapon) = 0;
    // The effect that marks it while the magic kick flies at it, or null.
    virtual engine::GameObject* MagicKickEffect() const = 0;
};
