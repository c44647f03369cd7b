#pragma once
// What the player's edge walk-around needs from an enemy: its own distance to the player
// and attack range, whether it may be carried across a wall, its AI switch, state and
// facing. The enemy component offers it; the player finds it with GetComponent.
#include "game/combat/UnitEnums.h"

class IEdgeWalkEnemy {
public:
    virtual ~IEdgeWalkEnemy() = default;
    virtual float DistanceToPlayer() const = 0;
    virtual float AttackRangeDistance() const = 0;
    virtual bool AllowCrossWall() const = 0;
    virtual void SetEnableAI(bool on) = 0;
    virtual UNITSTATE EnemyState() const = 0;
    virtual void SetEnemyState(UNITSTATE state) = 0;
    virtual DIRECTION CurrentDirection() const = 0;
};
