/*
 * Relays on-screen touch input to class-wide events, so a listener needs no reference to this
 * component; stick vectors are normalised on the way, and the Defend button is also kept as a flag
 * that can be polled.
 */
#include "game/combat/InputManager.h"

#include "engine/core/Schema.h"

engine::Event<const std::string&, BUTTONSTATE> InputManager::onInputEvent;
engine::Event<glm::vec2, bool> InputManager::onDirectionInputEvent;
bool InputManager::defendKeyDown = false;

ALLEY_TYPE(InputManager)
void InputManager::Describe(engine::Schema<InputManager>& s) { s.field("inputType", &InputManager::inputType); }

void InputManager::Start() { inputType = INPUTTYPE::TOUCHSCREEN; }

void InputManager::OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    onInputEvent.Raise(action, buttonState);
    if (action == "Defend") defendKeyDown = buttonState == BUTTONSTATE::PRESS;
}

void InputManager::OnTouchScreenJoystickEvent(glm::vec2 joystickDir) {
    const float length = glm::length(joystickDir);
    // A stick vector of (3, 4) goes out as (0.6, 0.8); a length under 0.00001 becomes zero instead
    // of being divided by.
    DirectionEvent(length < 0.00001f ? glm::vec2(0.0f) : joystickDir / length, false);
}

void InputManager::DirectionEvent(glm::vec2 dir, bool doubleTapActive) { onDirectionInputEvent.Raise(dir, doubleTapActive); }
