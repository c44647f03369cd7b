#pragma once
// What the animation bridge sets on a thrown or fired weapon's projectile: the way it flies
// and the blow it carries. The projectile component offers it; the bridge finds it with
// GetComponent.
#include "game/combat/UnitEnums.h"

struct DamageObject;

class IProjectile {
public:
    virtual ~IProjectile() = default;
    virtual void SetDirection(DIRECTION d) = 0;
    virtual void SetDamage(const DamageObject& d) = 0;
};
