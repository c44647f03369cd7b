#pragma once
// The ground both enemy fixtures stand on: a world with physics and animation, the
// selection record, a floor on "Environment", and a player who only stands there.
#include <glm/glm.hpp>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/UnitState.h"
#include "game/progression/game_data.h"

namespace enemy_test {

inline game_data& BuildStreetStrip(engine::World& world) {
    engine::PhysicsWorld::Install(world);
    engine::AnimatorSystem::Of(world);
    auto& selection = world.CreateGameObject("game_data").AddComponent<game_data>();
    game_data::SetInstance(&selection);
    engine::GameObject& floor = world.CreateGameObject("Floor");
    floor.SetLayer(engine::Layers::NameToLayer("Environment"));
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().size = {80.0f, 1.0f, 30.0f};
    return selection;
}

// Tagged "Player" on its layer, with a body collider and the rig's state holder.
inline engine::GameObject& BuildStandingPlayer(engine::World& world, const glm::vec3& position) {
    engine::GameObject& player = world.CreateGameObject("Player");
    player.SetTag("Player");
    player.SetLayer(engine::Layers::NameToLayer("Player"));
    player.transform().SetPosition(position);
    auto& body = player.AddComponent<engine::CapsuleCollider>();
    body.center = {0.0f, 0.9f, 0.0f};
    body.radius = 0.3f;
    body.height = 1.8f;
    player.AddComponent<UnitState>();
    return player;
}

}  // namespace enemy_test
