#pragma once
// A list of enemies kept by older level scenes; it spawns nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class enemy_spawner : public engine::Behaviour {
    ALLEY_COMPONENT(enemy_spawner, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> enemies;

    // Kept callable by name for the scenes that bind it; does nothing.
    void generate_enemies() {}
};
