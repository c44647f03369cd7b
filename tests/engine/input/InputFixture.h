/*
 * Wraps input tests in a known screen, log and Input, and keeps what the three events deliver in
 * vectors. Input is used through static calls, so its state would leak from one test into the next
 * without the reset at both ends. A test injects input, calls Frame to apply it, then compares the
 * vectors or asks Input directly.
 */
#pragma once
// Resets the shared input state around each test and records what Input raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/Screen.h"

namespace inputtest {

struct RaisedAction {
    std::string name;
    engine::ActionState state;
    // Lets a test compare whole vectors of actions, order included.
    bool operator==(const RaisedAction&) const = default;
};

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        // Pixel expectations rest on this size: a finger at a quarter of the width is at x = 320.
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        engine::Input::UseBindings(nullptr);
        engine::Input::onAction.Subscribe(this, [this](const std::string& n, engine::ActionState s) { actions.push_back({n, s}); });
        engine::Input::onDirection.Subscribe(this, [this](glm::vec2 d) { directions.push_back(d); });
        engine::Input::onDeviceChanged.Subscribe(this, [this](engine::InputDevice d) { devices.push_back(d); });
    }
    void TearDown() override {
        // The handlers capture this fixture, so they must be gone before it is destroyed.
        engine::Input::onAction.Unsubscribe(this);
        engine::Input::onDirection.Unsubscribe(this);
        engine::Input::onDeviceChanged.Unsubscribe(this);
        engine::Input::Reset();
        engine::Input::UseBindings(nullptr);
    }

    void Bind(const std::string& json) {
        engine::Input::UseBindings(
            std::make_shared<engine::InputBindings>(engine::InputBindings::Parse(engine::Json::parse(json), "test.json")));
    }
    // One frame: whatever was injected takes effect.
    void Frame() { engine::Input::BeginFrame(); }
    // A failed ASSERT leaves only this helper; the test is marked failed but its body runs on.
    void Key(const char* name, bool down) { ASSERT_TRUE(engine::Input::InjectKey(name, down)) << name; }

    std::vector<RaisedAction> actions;
    std::vector<glm::vec2> directions;
    std::vector<engine::InputDevice> devices;
};

}  // namespace inputtest
