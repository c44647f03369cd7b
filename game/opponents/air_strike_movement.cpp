/*
 * Flies a plane in a straight line past the player and strikes the targets once. Start fixes both
 * ends of the path and schedules make_runable, which sets can_move; until then Update does
 * nothing. The first moving frame also starts destroy_all_enemies, with call_destruction keeping
 * it from starting again.
 */
#include "game/opponents/air_strike_movement.h"

#include <vector>

#include <glm/gtx/norm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"

using engine::GameObject;

ALLEY_TYPE(air_strike_movement)
void air_strike_movement::Describe(engine::Schema<air_strike_movement>& s) {
    using A = air_strike_movement;
    s.field("player_trans", &A::player_trans)
        .field("start_pos", &A::start_pos)
        .field("final_pos", &A::final_pos)
        .field("can_move", &A::can_move)
        .field("call_destruction", &A::call_destruction)
        .method("make_runable", &A::make_runable);
}

void air_strike_movement::Start() {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) {
        engine::Destroy(gameObject(), kLifetime);
        return;
    }
    player_trans = &player->transform();
    const glm::vec3 target = player->transform().position();
    const glm::vec3 f = transform().InverseTransformDirection(glm::vec3(0.0f, 0.0f, 1.0f));
    // The path is 200 units long, 50 before the player's position and 150 beyond it. At 120 units
    // per second that takes about 1.7 seconds, so with the 1.5 second delay the flight ends well
    // within the 8 second lifetime.
    start_pos = target - f * 50.0f;
    final_pos = target + f * 150.0f;
    transform().SetPosition(start_pos);
    transform().LookAt(target);
    if (GameObject* sound = GameObject::FindWithTag("interactive_sound")) sound->SendMessage("play_request_air_support");
    // The name has to match the one registered in Describe.
    engine::Invoke(*this, "make_runable", 1.5f);
    engine::Destroy(gameObject(), kLifetime);
}

void air_strike_movement::make_runable() { can_move = true; }

void air_strike_movement::Update() {
    // The player only gates the flight: the path keeps the position read in Start, and the plane
    // halts if the player is removed.
    if (!can_move || !player_trans) return;
    const glm::vec3 p = transform().position();
    const glm::vec3 toFinal = final_pos - p;
    const float step = kSpeed * engine::Time::deltaTime();
    // Snapping to the end when it is within one step prevents overshooting and keeps normalize
    // from getting a zero vector. With a step of 2 and 1.5 units left, the plane lands exactly on
    // final_pos.
    transform().SetPosition(glm::length2(toFinal) <= step * step ? final_pos : p + glm::normalize(toFinal) * step);
    if (call_destruction) return;
    call_destruction = true;
    engine::StartCoroutine(*this, destroy_all_enemies(), "destroy_all_enemies");
}

engine::Routine air_strike_movement::destroy_all_enemies() {
    // Held by reference: a target removed meanwhile reads null and is skipped.
    std::vector<engine::Ref<GameObject>> targets;
    // The list is taken once, so soldiers that appear during the strike are not called.
    for (GameObject* target : GameObject::FindGameObjectsWithTag("enemy_soldier")) targets.emplace_back(target);
    for (const engine::Ref<GameObject>& target : targets) {
        if (GameObject* t = target.get()) t->SendMessage("die_with_air_strike");
        // The wait also follows a skipped target, so the rhythm stays at 0.1 seconds per entry.
        co_await engine::WaitForSeconds{0.1f};
    }
}
