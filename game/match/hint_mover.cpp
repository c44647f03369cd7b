/*
 * Each frame steps the object towards its target's current position, so a moving target is
 * followed, and destroys the object once it lands there. get_enemy_obj or the enemy_player field
 * has to supply the target before the first Update.
 */
#include "game/match/hint_mover.h"

#include <glm/glm.hpp>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

ALLEY_TYPE(hint_mover)
void hint_mover::Describe(engine::Schema<hint_mover>& s) {
    s.field("enemy_player", &hint_mover::enemy_player)
        .field("speed", &hint_mover::speed, engine::NumberRange::AtLeast(0))
        .method("get_enemy_obj", &hint_mover::get_enemy_obj);
}

namespace {
constexpr float kSpinDegreesPerSecond = 100.0f;
}

void hint_mover::Update() {
    engine::GameObject* target = enemy_player.get();
    if (!target) {
        engine::World::Current().Destroy(&gameObject());
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform& self = transform();
    const glm::vec3 goal = target->transform().position();
    const glm::vec3 toGoal = goal - self.position();
    const float distance = glm::length(toGoal);
    const float step = speed * dt;
    // The last step is cut short to land on goal itself, which the exact comparison below relies
    // on. At speed 10 and 0.02 s a step is 0.2, so a target 0.15 away is reached now; a distance
    // of 0 also takes this branch and is never divided by.
    self.SetPosition(distance <= step ? goal : self.position() + toGoal / distance * step);
    self.Rotate({kSpinDegreesPerSecond * dt, 0.0f, 0.0f});
    if (self.position() == goal) engine::World::Current().Destroy(&gameObject());
}

void hint_mover::get_enemy_obj(engine::GameObject* enemy_to_reach) { enemy_player = enemy_to_reach; }
