#pragma once
// Marks the launch point of thrown and fired weapons: the object carrying it, under the
// fighter's weapon bone, is where the projectile starts.
#include "engine/core/Behaviour.h"

class ProjectileSpawnPos : public engine::Behaviour {
    ALLEY_COMPONENT(ProjectileSpawnPos, Behaviour)
};
