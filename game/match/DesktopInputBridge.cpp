/*
 * Feeds keyboard and gamepad input into InputManager's touch-screen entry points. OnEnable
 * subscribes to the input events and brings the state up to date; OnAction and OnDirection then
 * forward events as they arrive, while Update resends the direction kept in held_. OnDeviceChanged
 * swaps the on-screen controls in and out. OnDisable must drop the same subscriptions, because
 * their callbacks capture this object.
 */
#include "game/match/DesktopInputBridge.h"

#include <algorithm>

#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/combat/InputManager.h"
#include "game/match/UIJoystick.h"

ALLEY_TYPE(DesktopInputBridge)

void DesktopInputBridge::Describe(engine::Schema<DesktopInputBridge>& s) {
    s.field("actions", &DesktopInputBridge::actions);
    s.field("touchControls", &DesktopInputBridge::touchControls);
    s.field("moreTouchControls", &DesktopInputBridge::moreTouchControls);
    s.field("inputmanager", &DesktopInputBridge::inputmanager);
}

void DesktopInputBridge::OnEnable() {
    engine::Input::onAction.Subscribe(this, [this](const std::string& a, engine::ActionState s) { OnAction(a, s); });
    engine::Input::onDirection.Subscribe(this, [this](glm::vec2 d) { OnDirection(d); });
    engine::Input::onDeviceChanged.Subscribe(this, [this](engine::InputDevice d) { OnDeviceChanged(d); });
    // The callbacks cover what happens from now on, so a direction already held and the device
    // already in use are read once here.
    held_ = engine::Input::direction();
    OnDeviceChanged(engine::Input::lastDevice());
}

void DesktopInputBridge::Update() {
    // The release itself was sent once by OnDirection, so a centred direction is not repeated
    // here.
    if (held_ == glm::vec2(0.0f)) return;
    if (InputManager* hub = Hub()) hub->OnTouchScreenJoystickEvent(held_);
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
    // Any state other than a press is passed on as a release.
    const BUTTONSTATE button = state == engine::ActionState::Press ? BUTTONSTATE::PRESS : BUTTONSTATE::RELEASE;
    if (InputManager* hub = Hub()) hub->OnTouchScreenInputEvent(action, button);
}

void DesktopInputBridge::OnDirection(glm::vec2 direction) {
    held_ = direction;
    if (InputManager* hub = Hub()) hub->OnTouchScreenJoystickEvent(direction);
}

void DesktopInputBridge::OnDeviceChanged(engine::InputDevice device) {
    // A mouse counts as touch, since it clicks the on-screen controls.
    const bool touch = device == engine::InputDevice::Touch || device == engine::InputDevice::Mouse;
    if (touchControls) touchControls->SetEnabled(touch);
    for (const engine::Ref<engine::Canvas>& canvas : moreTouchControls) {
        if (canvas) canvas->SetEnabled(touch);
    }
    if (touch || !touchControls) return;
    // A stick gliding home would tell the fighter "no direction" every frame for seconds,
    // over the keys.
    for (UIJoystick* stick : touchControls->gameObject().GetComponentsInChildren<UIJoystick>(true)) stick->Centre();
}
