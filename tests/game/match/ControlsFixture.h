#pragma once
// A headless world with the app's engine systems and bindings on a 1920x1080 screen
// (canvas units are pixels), a recorder of what the input hub raises, and a floating
// stick built like the shipped one: root "JoyStick" (its touch zone), ring 200 wide at
// (400, 300), knob.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/combat/InputManager.h"

namespace controlstest {

struct RaisedAction {
    std::string action;
    BUTTONSTATE state;
    bool operator==(const RaisedAction&) const = default;
};

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr glm::vec2 kRingCentre{400.0f, 300.0f};

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        RegisterAllTypes();
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        InstallEngineSystems(world, true);
        InputManager::defendKeyDown = false;
        InputManager::onInputEvent.Subscribe(this, [this](const std::string& a, BUTTONSTATE s) { actions.push_back({a, s}); });
        InputManager::onDirectionInputEvent.Subscribe(this, [this](glm::vec2 d, bool) { directions.push_back(d); });
    }
    void TearDown() override {
        InputManager::onInputEvent.Unsubscribe(this);
        InputManager::onDirectionInputEvent.Unsubscribe(this);
        InputManager::defendKeyDown = false;
        engine::EventSystem::Reset();
        engine::Input::Reset();
    }

    engine::GameObject& Build(const std::string& json) {
        return engine::SceneLoader::BuildObject(world, engine::Json::parse(json), "test.json");
    }
    engine::GameObject& MakeHub() { return Build(R"({"name": "InputManager", "components": [{"type": "InputManager"}]})"); }

    // A screen canvas holding the floating stick; the handler's fields are given as JSON.
    // As shipped, the handler's object is the stick's touch zone: the left half of the
    // screen up to three quarters of its height.
    engine::GameObject& MakeStick(const std::string& handlerFields = R"("speed": 6)") {
        return Build(R"({
          "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
          "children": [{
            "name": "JoyStick",
            "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 0.75], "sizeDelta": [0, 0]}},
              {"type": "Image", "fields": {"color": [1, 1, 1, 0]}},
              {"type": "Joy_Stick_Handler", "fields": {"Joy_Stick_Outer": "#ring", "Joy_Stick_Inner": "#knob", )" +
                     handlerFields + R"(}}],
            "children": [{
              "id": "ring", "name": "Ring", "tag": "JoyStick",
              "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                                   "anchoredPosition": [400, 300], "sizeDelta": [200, 200]}},
                             {"type": "Image"},
                             {"type": "UIJoystick", "fields": {"handle": "#knob/RectTransform"}}],
              "children": [{"id": "knob", "name": "Knob",
                            "components": [{"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}}, {"type": "Image"}]}]
            }]
          }]})");
    }
    engine::GameObject& Ring() { return *engine::GameObject::Find("Ring"); }
    engine::GameObject& Knob() { return Ring().transform().Find("Knob")->gameObject(); }
    glm::vec2 KnobOffset() { return Knob().GetComponent<engine::RectTransform>()->anchoredPosition(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // A finger change, seen by the next frame.
    void Finger(engine::TouchPhase phase, glm::vec2 at, int64_t finger = 1) {
        engine::Input::InjectTouch(finger, phase, at);
        Step();
    }
    void Clear() {
        actions.clear();
        directions.clear();
    }

    engine::World world;
    std::vector<RaisedAction> actions;
    std::vector<glm::vec2> directions;
};

}  // namespace controlstest
