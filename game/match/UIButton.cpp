/*
 * Turns a touch on the button into named actions for the input hub, actionDown on press and
 * actionUp on release.
 */
#include "game/match/UIButton.h"

#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "game/combat/InputManager.h"

ALLEY_TYPE(UIButton)

void UIButton::Describe(engine::Schema<UIButton>& s) {
    s.field("actionDown", &UIButton::actionDown);
    s.field("actionUp", &UIButton::actionUp);
    s.field("inputmanager", &UIButton::inputmanager);
}

void UIButton::Update() {
    // The hub may be created later than this button, so the search repeats each frame until one is
    // found; presses before that send nothing.
    if (!inputmanager) inputmanager = gameObject().world().FindObjectOfType<InputManager>();
}

void UIButton::OnPointerDown(engine::PointerEventData&) {
    if (inputmanager && !actionDown.empty()) inputmanager->OnTouchScreenInputEvent(actionDown, BUTTONSTATE::PRESS);
}

void UIButton::OnPointerUp(engine::PointerEventData&) {
    if (inputmanager && !actionUp.empty()) inputmanager->OnTouchScreenInputEvent(actionUp, BUTTONSTATE::RELEASE);
}
