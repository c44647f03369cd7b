#pragma once
// What the extra-power button asks of the last enemy standing: whether it is dead and
// whether its mesh is on screen. The enemy component offers it; the button finds it with
// GetComponent on the object tagged "Enemy".
class IPowerButtonEnemy {
public:
    virtual ~IPowerButtonEnemy() = default;
    virtual bool IsDead() const = 0;
    virtual bool IsMeshVisible() const = 0;
};
