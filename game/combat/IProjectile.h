#pragma once
// What the animation bridge sets on a thrown or fired weapon's projectile: the way it flies
// and the blow it carries. The projectile component offers it; the bridge finds it with
// GetComponent; the projectile pool parks and relaunches it.
#include <glm/glm.hpp>

#include "game/combat/UnitEnums.h"

struct DamageObject;

class IProjectile {
public:
    virtual ~IProjectile() = default;
    virtual void SetDirection(DIRECTION d) = 0;
    virtual void SetDamage(const DamageObject& d) = 0;
    // The pool's side: back at position to fly again on the next step, or stopped at spot.
    virtual void Relaunch(const glm::vec3& position) = 0;
    virtual void Park(const glm::vec3& spot) = 0;
};
