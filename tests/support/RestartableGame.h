#pragma once
// A test that plays the shipped game with the mouse and the keys and can quit and start
// it again: each start is a fresh world whose bindings and touch layout are read again
// from the player's files, kept in a settings directory of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/game_data.h"
#include "tests/support/PlayerConfigDirectory.h"
#include "tests/support/ShippedSceneSetup.h"

class RestartableGame : public ::testing::Test {
protected:
    explicit RestartableGame(const std::string& name) : config(name) {}
    void SetUp() override { Start(); }
    void TearDown() override {
        world.reset();
        engine::Input::UseBindings(nullptr);
        ClearEnemyRegistry();
    }

    // Quits (when running) and starts the game again, with no scene loaded yet.
    void Start() {
        world.reset();
        engine::Input::UseBindings(nullptr);
        engine::Input::Reset();
        world = std::make_unique<engine::World>();
        PrepareShippedSceneWorld(*world);
    }
    // The first street-fight level, waiting on its start panel.
    void LoadLevel() {
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 1;
        world->scenes().LoadSceneNow("1");
        Step(2);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.0 / 60.0);
    }
    void Tap(const char* key) {
        engine::Input::InjectKey(key, true);
        Step();
        engine::Input::InjectKey(key, false);
        Step();
    }
    void Click(engine::GameObject& button) { Drag(button.GetComponent<engine::RectTransform>()->worldRect().center(), {0, 0}); }
    // The mouse pressed at a point, moved by delta in a few steps and let go.
    void Drag(glm::vec2 from, glm::vec2 delta) {
        engine::Input::InjectMouseMove(from);
        engine::Input::InjectMouseButton(0, true);
        Step();
        for (int i = 1; i <= 4 && delta != glm::vec2(0.0f); ++i) {
            engine::Input::InjectMouseMove(from + delta * (float(i) / 4.0f));
            Step();
        }
        engine::Input::InjectMouseButton(0, false);
        Step();
    }

    PlayerConfigDirectory config;
    std::unique_ptr<engine::World> world;
};
