/*
 * Lets a test place a player and enemies in a small world, run it frame by frame and read from the
 * animator which triggers the enemy fired. Alley owns the world; its Enemy method builds an object
 * tree from JSON and then attaches a controller without transitions, so fired triggers stay
 * readable. EnemyTest::SetUp registers the types that the JSON names as strings, so it has to run
 * before an enemy is built. An enemy that needs a target needs Player called as well.
 */
#pragma once
// A strip of street for enemy decisions: physics and animation installed, a floor on
// "Environment", a player tagged "Player" that stands where a test puts it, and enemies
// built from a JSON snippet the way their prefabs are written. The enemy registry is
// class-wide, so every test starts it empty.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "StreetStrip.h"
#include "engine/anim/AnimController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/Registration.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyManager.h"
#include "game/progression/game_data.h"

namespace enemy_test {

// Parameters only: a trigger stays set until read, so a test sees what was fired.
inline std::shared_ptr<engine::AnimController> RecordingController() {
    using Kind = engine::AnimController::ParameterKind;
    auto controller = std::make_shared<engine::AnimController>();
    // A trigger that a test wants to read back has to be in this list, since the controller has no
    // other source of parameters.
    for (const char* trigger : {"Idle", "Death", "GroundHit", "PickUpRock", "Hit1", "Hit2", "Punch1", "Punch2", "Throw"}) {
        controller->parameters.push_back({trigger, Kind::Trigger});
    }
    controller->parameters.push_back({"isDead", Kind::Bool});
    controller->parameters.push_back({"MovementSpeed", Kind::Float});
    // A single state with no transitions: nothing consumes a trigger, and the animator still has a
    // state to be in.
    engine::AnimController::State idle;
    idle.name = "Idle";
    controller->states.push_back(idle);
    return controller;
}

struct Alley {
    Alley() {
        BuildStreetStrip(world);
    }

    // Stands still: no body, only the parts enemies read.
    engine::GameObject& Player(const glm::vec3& position = glm::vec3(0.0f)) {
        // A second call builds another player and moves the pointer to it.
        player = &BuildStandingPlayer(world, position);
        player->AddComponent<PlayerCombat>();
        return *player;
    }
    // Needs an earlier call to Player; the pointer is null before that.
    PlayerCombat& playerCombat() const { return *player->GetComponent<PlayerCombat>(); }

    // A thug at feet; extraFields are more "EnemyAI" fields, written as JSON members.
    EnemyAI& Enemy(const glm::vec3& feet, const std::string& extraFields = "") {
        // References such as "#model/UnitAnimator" name an id inside this snippet and a component
        // on that object, so ids and references have to change together. The extra fields are
        // joined after AttackList with a comma added here, so they must be passed without a
        // leading or trailing one.
        const std::string json = R"({"id": "root", "name": "Thug", "tag": "Enemy", "layer": "Enemy",
            "transform": {"position": [)" + std::to_string(feet.x) + ", " + std::to_string(feet.y) + ", " +
                                 std::to_string(feet.z) + R"(]},
            "components": [
              {"type": "Rigidbody", "fields": {"mass": 70, "freezeRotationX": true, "freezeRotationY": true,
                                               "freezeRotationZ": true}},
              {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}},
              {"type": "HealthSystem", "fields": {"MaxHp": 20, "CurrentHp": 20}},
              {"type": "EnemyAI", "fields": {
                 "enableAI": true, "randomizeValues": false, "animator": "#model/UnitAnimator", "GFX": "#model",
                 "rb": "#root/Rigidbody", "capsule": "#root/CapsuleCollider", "mesh": "#model/MeshRenderer",
                 "weaponBone": "#hand/Transform", "Hand_OBj": "#hand", "CollisionLayer": ["Environment"],
                 "AttackList": [{"animTrigger": "Punch1", "damage": 1, "duration": 0.5},
                                {"animTrigger": "Punch2", "damage": 1, "duration": 0.5}])" +
                                 (extraFields.empty() ? "" : ", " + extraFields) + R"(}}],
            "children": [
              {"id": "model", "name": "Model",
               "components": [{"type": "Animator"}, {"type": "UnitAnimator"},
                              {"type": "MeshRenderer", "fields": {"radius": 0.3}}],
               "children": [{"id": "hand", "name": "Hand", "transform": {"position": [0.3, 1.2, 0]}}]}
            ]})";
        engine::GameObject& go = engine::SceneLoader::BuildObject(world, engine::Json::parse(json), "enemy snippet");
        // The snippet's Animator has no controller of its own. Each enemy gets a new one, found on
        // the "Model" child.
        go.GetComponentInChildren<engine::Animator>()->SetController(RecordingController());
        return *go.GetComponent<EnemyAI>();
    }

    void Steps(int frames) {
        // One frame is 0.02 seconds, so 50 frames make a second.
        for (int i = 0; i < frames; ++i) world.Step(0.02);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: half a second is 25 frames even if
    // the division comes out as 24.9999.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / 0.02f + 0.5f)); }

    engine::World world;
    // Not owned; the object belongs to the world.
    engine::GameObject* player = nullptr;
};

inline engine::Animator& AnimatorOf(const EnemyAI& enemy) {
    return *enemy.gameObject().GetComponentInChildren<engine::Animator>();
}

inline float DistanceToPlayer(const EnemyAI& enemy, const engine::GameObject& player) {
    // Measured in all three axes, so a difference in depth or height counts too.
    return glm::distance(enemy.transform().position(), player.transform().position());
}

class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        engine::PlayerPrefs::Use(nullptr);
        // The fixed seed makes the enemies' random choices the same on every run.
        engine::Random::Seed(7);
        RegisterAllTypes();
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
    }
    void TearDown() override {
        // The lists are static and outlive the test's world, so they are emptied here too and
        // carry no entry into whatever runs next.
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
    }
};

}  // namespace enemy_test
