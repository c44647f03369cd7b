#pragma once
// Keyboard and gamepad play: the bound actions and direction (content/config/
// bindings.json) reach the input hub through the same entry points as the on-screen
// buttons and stick, so the fighter cannot tell them apart. A held direction is passed on
// every frame, as a thumb moving on the stick sends its direction every frame: the
// fighter's facing follows the stick one event late, so a direction sent only when the
// keys change would leave it walking backwards after a turn. While a keyboard or gamepad
// is in use the on-screen controls are hidden and the stick is let go; the next touch or
// click brings them back.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/ActionState.h"
#include "engine/input/InputDevice.h"

namespace engine {
class Canvas;
}

class InputManager;

class DesktopInputBridge : public engine::Behaviour {
    ALLEY_COMPONENT(DesktopInputBridge, Behaviour)

public:
    // The bound actions passed on to the fighter; others (pause, aim, powers) are left to
    // their own listeners.
    std::vector<std::string> actions{"Punch", "Kick", "Defend", "Jump", "Run", "Fire", "AllinOne", "GrabCombo", "GRABCOMBO"};
    engine::Ref<engine::Canvas> touchControls;  // hidden while a keyboard or gamepad is in use
    // On-screen buttons outside the touch controls (the HUD's power buttons), each under
    // a canvas of its own, hidden and shown with them.
    std::vector<engine::Ref<engine::Canvas>> moreTouchControls;
    engine::Ref<InputManager> inputmanager;  // looked up while missing

    void OnEnable() override;
    void OnDisable() override;
    // Passes a held direction on again.
    void Update() override;

private:
    InputManager* Hub();
    void OnAction(const std::string& action, engine::ActionState state);
    void OnDirection(glm::vec2 direction);
    void OnDeviceChanged(engine::InputDevice device);

    glm::vec2 held_{0.0f};
};
