#pragma once
// The air-strike fly-over: a plane that starts far behind the player, flies over it and
// away along the strike object's own forward, asks for its sound, and, once under way,
// calls the air-strike targets one after another. The strike object lives 8 seconds.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

namespace engine {
class Transform;
}

class air_strike_movement : public engine::Behaviour {
    ALLEY_COMPONENT(air_strike_movement, Behaviour)

public:
    engine::Ref<engine::Transform> player_trans;
    glm::vec3 start_pos{0.0f};
    glm::vec3 final_pos{0.0f};
    bool can_move = false;
    bool call_destruction = false;

    // Places the plane behind the player; without a player the object only goes away.
    void Start() override;
    // Flies towards the far point once the plane may move.
    void Update() override;

    void make_runable();
    engine::Routine destroy_all_enemies();

    // Seconds the strike object lives; units per second of the flight.
    static constexpr float kLifetime = 8.0f;
    static constexpr float kSpeed = 120.0f;
};
