#include "game/match/DesktopInputBridge.h"

#include <algorithm>

#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/match/InputManager.h"

ALLEY_TYPE(DesktopInputBridge)

void DesktopInputBridge::Describe(engine::Schema<DesktopInputBridge>& s) {
    s.field("actions", &DesktopInputBridge::actions);
    s.field("touchControls", &DesktopInputBridge::touchControls);
    s.field("inputmanager", &DesktopInputBridge::inputmanager);
}

void DesktopInputBridge::OnEnable() {
    engine::Input::onAction.Subscribe(this, [this](const std::string& a, engine::ActionState s) { OnAction(a, s); });
    engine::Input::onDirection.Subscribe(this, [this](glm::vec2 d) { OnDirection(d); });
    engine::Input::onDeviceChanged.Subscribe(this, [this](engine::InputDevice d) { OnDeviceChanged(d); });
    OnDeviceChanged(engine::Input::lastDevice());
}

void DesktopInputBridge::OnDisable() {
    engine::Input::onAction.Unsubscribe(this);
    engine::Input::onDirection.Unsubscribe(this);
    engine::Input::onDeviceChanged.Unsubscribe(this);
}

InputManager* DesktopInputBridge::Hub() {
    if (!inputmanager) inputmanager = gameObject().world().FindObjectOfType<InputManager>();
    return inputmanager.get();
}

void DesktopInputBridge::OnAction(const std::string& action, engine::ActionState state) {
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) return;
    const BUTTONSTATE button = state == engine::ActionState::Press ? BUTTONSTATE::PRESS : BUTTONSTATE::RELEASE;
    if (InputManager* hub = Hub()) hub->OnTouchScreenInputEvent(action, button);
}

void DesktopInputBridge::OnDirection(glm::vec2 direction) {
    if (InputManager* hub = Hub()) hub->OnTouchScreenJoystickEvent(direction);
}

void DesktopInputBridge::OnDeviceChanged(engine::InputDevice device) {
    if (!touchControls) return;
    touchControls->SetEnabled(device == engine::InputDevice::Touch || device == engine::InputDevice::Mouse);
}
