#pragma once
// Thrown and fired projectiles, kept for the next throw instead of destroyed: a removed one
// is parked far below the street, still in the physics world, so a throw after the first
// few copies nothing and allocates nothing.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

class ProjectilePool {
public:
    // A projectile of the resource at position: a parked one of the same resource when
    // there is one, otherwise a new copy. Its launch runs on its next step, as a new one's does.
    static engine::GameObject& Launch(const engine::GameObject& original, const glm::vec3& position);
    // Parks a projectile this pool handed out and keeps it for the next launch; false for
    // anything else, which the caller destroys as before.
    static bool Return(engine::GameObject& shot);
    static bool Owns(const engine::GameObject& shot);
};
