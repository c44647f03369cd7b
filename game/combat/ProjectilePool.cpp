#include "game/combat/ProjectilePool.h"

#include "engine/core/World.h"
#include "game/combat/IProjectile.h"
#include "game/effects/ObjectPool.h"

namespace {
ObjectPool& Pool() {
    static ObjectPool pool;
    return pool;
}

// Far below the street and each on its own spot, so parked ones touch neither the fight
// nor each other (a new contact would cost the physics world an allocation).
glm::vec3 NextParkingSpot() {
    static unsigned next = 0;
    return {10.0f * static_cast<float>(next++ % 1000), -1000.0f, 0.0f};
}
}  // namespace

engine::GameObject& ProjectilePool::Launch(const engine::GameObject& original, const glm::vec3& position) {
    if (engine::GameObject* parked = Pool().TakeParked(original)) {
        parked->GetComponent<IProjectile>()->Relaunch(position);
        return *parked;
    }
    engine::GameObject& shot = engine::Instantiate(original, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Only what can fly again is kept; anything else is destroyed as before.
    if (shot.GetComponent<IProjectile>()) Pool().Lend(original, shot);
    return shot;
}

bool ProjectilePool::Owns(const engine::GameObject& shot) { return Pool().Owns(shot); }

bool ProjectilePool::Return(engine::GameObject& shot) {
    if (!Pool().Park(shot)) return false;
    shot.GetComponent<IProjectile>()->Park(NextParkingSpot());
    return true;
}
