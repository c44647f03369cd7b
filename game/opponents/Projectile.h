#pragma once
// A thrown knife or stone, or a fired bullet: flies straight along the street at speed and
// hurts the first fighter it touches (every one it passes when it is not removed on a hit).
// Its collider is a trigger, so it passes through everything and only reports contacts.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/DamageObject.h"
#include "game/combat/IProjectile.h"
#include "game/combat/UnitEnums.h"

class Projectile : public engine::Behaviour, public IProjectile {
    ALLEY_COMPONENT(Projectile, Behaviour)

public:
    float speed = 10.0f;
    DIRECTION direction = DIRECTION::Right;
    bool destroyOnHit = false;
    // Muzzle flash or launch puff, left where the projectile starts.
    engine::Ref<engine::GameObject> EffectOnSpawn;
    DamageObject damage;

    void SetDirection(DIRECTION d) override { direction = d; }
    void SetDamage(const DamageObject& d) override;
    // Sets the flight once, turns the projectile to its side, shows the launch effect.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Remove();
    // Set once it has been removed: contacts later in the same step do nothing.
    bool spent_ = false;
};
