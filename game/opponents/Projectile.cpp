/*
 * Launches a projectile once in Start and settles its contacts in OnTriggerEnter. The thrower sets
 * direction and damage beforehand; Start turns direction into a velocity and a facing, so a later
 * SetDirection does not alter the flight. Each contact is traced to the object that owns the body,
 * then handled by that object's tag. Remove ends the projectile and, through spent_, mutes further
 * contacts.
 */
#include "game/opponents/Projectile.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/IDamagable.h"
#include "game/opponents/EnemyAI.h"

ALLEY_TYPE(Projectile)
void Projectile::Describe(engine::Schema<Projectile>& s) {
    s.field("speed", &Projectile::speed, engine::NumberRange::AtLeast(0))
        .field("direction", &Projectile::direction)
        .field("destroyOnHit", &Projectile::destroyOnHit)
        .field("EffectOnSpawn", &Projectile::EffectOnSpawn)
        .field("damage", &Projectile::damage);
}

void Projectile::SetDamage(const DamageObject& d) { damage = d; }

void Projectile::Start() {
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetVelocity({speed * static_cast<float>(Sign(direction)), 0.0f, 0.0f});
    }
    for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) c->isTrigger = true;
    // Right gets a half turn about the vertical axis; any other direction keeps the unturned pose.
    const float turn = direction == DIRECTION::Right ? glm::pi<float>() : 0.0f;
    transform().SetRotation(glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)));
    if (const engine::GameObject* effect = EffectOnSpawn.get()) {
        engine::Instantiate(*effect, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (spent_) return;
    engine::Rigidbody* body = other.attachedRigidbody();
    // A fighter may carry several colliders on child objects; going through the attached body
    // finds the fighter itself, where the tag and the damage receiver are looked up.
    engine::GameObject& who = body ? body->gameObject() : other.gameObject();
    // The thrower's own body is where the projectile starts.
    if (&who == damage.inflictor.get()) return;
    auto* receiver = who.GetComponent<IDamagable<DamageObject>>();
    if (who.CompareTag("Enemy")) {
        const EnemyAI* enemy = who.GetComponent<EnemyAI>();
        // An enemy not yet walked on screen cannot be hit from off it.
        if (enemy && enemy->IsMeshVisible() && receiver) receiver->Hit(damage);
        // Runs even when the enemy took no damage, so an enemy whose mesh is not visible still
        // stops a destroyOnHit projectile.
        if (destroyOnHit) Remove();
    } else if (who.CompareTag("Player")) {
        // A player without a receiver does not use the projectile up; it flies on.
        if (!receiver) return;
        receiver->Hit(damage);
        if (!destroyOnHit) return;
        // A projectile that is used up on the player switches on the AI of every object tagged
        // "Enemy", not just the thrower's.
        for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            if (EnemyAI* ai = e->GetComponent<EnemyAI>()) ai->enableAI = true;
        }
        Remove();
    }
}

void Projectile::Remove() {
    spent_ = true;
    engine::Destroy(&gameObject());
}
