#pragma once
// A street in miniature: physics and animation installed, the input hub, the selection
// record in a chosen game mode, a floor on "Environment" and the player's fighter copied
// from its prefab. Everything is driven the way play drives it: hub events and frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/Registration.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/progression/game_data.h"

namespace fighter_test {

struct Street {
    explicit Street(int modeNo = 1) {
        engine::PhysicsWorld::Install(world);
        engine::AnimatorSystem::Of(world);
        // The selection record must exist before the fighter starts: the band is read then.
        auto& selection = world.CreateGameObject("game_data").AddComponent<game_data>();
        selection.ModeNo = modeNo;
        game_data::SetInstance(&selection);
        hub = &world.CreateGameObject("InputManager").AddComponent<InputManager>();
    }

    // A wide floor whose top face is at y = 0.
    engine::GameObject& Floor() { return Box("Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 30.0f}); }

    engine::GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                            const char* layer = "Environment") {
        engine::GameObject& go = world.CreateGameObject(name);
        go.SetLayer(engine::Layers::NameToLayer(layer));
        go.transform().SetPosition(position);
        go.AddComponent<engine::BoxCollider>().size = size;
        return go;
    }

    // The shipped fighter, standing at feet, settled for a few frames.
    engine::GameObject& Fighter(const glm::vec3& feet = glm::vec3(0.0f)) {
        fighter = &world.Instantiate(world.scenes().Prefab("player_fighter"), feet, glm::quat(1, 0, 0, 0));
        Steps(5);
        return *fighter;
    }
    // A fighter built from a snippet (for the ones missing a part).
    engine::GameObject& FighterFrom(const std::string& json) {
        fighter = &engine::SceneLoader::BuildObject(world, engine::Json::parse(json), "fighter snippet");
        Steps(5);
        return *fighter;
    }

    void Stick(float x, float y) { hub->OnTouchScreenJoystickEvent({x, y}); }
    void Press(const std::string& action) { hub->OnTouchScreenInputEvent(action, BUTTONSTATE::PRESS); }
    void Release(const std::string& action) { hub->OnTouchScreenInputEvent(action, BUTTONSTATE::RELEASE); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(0.02);
    }

    PlayerMovement& movement() const { return *fighter->GetComponent<PlayerMovement>(); }
    PlayerCombat& combat() const { return *fighter->GetComponent<PlayerCombat>(); }
    UnitState& unit() const { return *fighter->GetComponent<UnitState>(); }
    UNITSTATE state() const { return unit().currentState; }
    engine::Rigidbody& body() const { return *fighter->GetComponent<engine::Rigidbody>(); }
    engine::Animator& animator() const { return *fighter->GetComponentInChildren<engine::Animator>(); }
    UnitAnimator& bridge() const { return *fighter->GetComponentInChildren<UnitAnimator>(); }
    glm::vec3 position() const { return fighter->transform().position(); }

    engine::World world;
    InputManager* hub = nullptr;
    engine::GameObject* fighter = nullptr;
};

class FighterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        engine::PlayerPrefs::Use(nullptr);
        RegisterAllTypes();
        InputManager::defendKeyDown = false;
    }
    void TearDown() override { InputManager::defendKeyDown = false; }
};

}  // namespace fighter_test
