/*
 * Turns a finger on the ring into a knob position and a stick vector for the input hub. Press and
 * drag both go through FollowPointer, which moves the knob, limits it to radius and sends the
 * offset. Release only sets returnToStartPos; Update then does the glide and sends zero each frame
 * until the knob is home. Stop_JoyStick_During_Grab blocks the three pointer handlers but not the
 * glide.
 */
#include "game/match/UIJoystick.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/combat/InputManager.h"

ALLEY_TYPE(UIJoystick)

void UIJoystick::Describe(engine::Schema<UIJoystick>& s) {
    s.field("handle", &UIJoystick::handle);
    s.field("radius", &UIJoystick::radius, engine::NumberRange::Above(0));
    s.field("autoReturnSpeed", &UIJoystick::autoReturnSpeed, engine::NumberRange::AtLeast(0));
    s.field("returnToStartPos", &UIJoystick::returnToStartPos);
    s.field("parentRect", &UIJoystick::parentRect);
    s.field("inputmanager", &UIJoystick::inputmanager);
    s.field("Stop_JoyStick_During_Grab", &UIJoystick::Stop_JoyStick_During_Grab);
}

void UIJoystick::OnEnable() {
    returnToStartPos = true;
    if (handle) {
        handle->transform().SetParent(&transform());
    } else {
        engine::Log::Info("UIJoystick: no handle set on " + gameObject().name);
    }
    parentRect = GetComponent<engine::RectTransform>();
}

void UIJoystick::Update() {
    if (!inputmanager) inputmanager = gameObject().world().FindObjectOfType<InputManager>();
    if (!returnToStartPos || !handle) return;
    const glm::vec2 position = handle->anchoredPosition();
    // The limit is the smallest positive float, so this is nearly a test for exact zero: the glide
    // and its zero messages go on for a while after the knob looks centred.
    if (glm::length(position) <= std::numeric_limits<float>::denorm_min()) {
        returnToStartPos = false;
        return;
    }
    // Each frame takes away the share autoReturnSpeed * deltaTime of what is left: at 8 per second
    // and a 0.02 s frame that is 16 percent, so an offset of 50 becomes 42 and the knob slows near
    // the centre.
    handle->SetAnchoredPosition(position - position * autoReturnSpeed * engine::Time::deltaTime());
    if (inputmanager) inputmanager->OnTouchScreenJoystickEvent(glm::vec2(0.0f));
}

void UIJoystick::Centre() {
    returnToStartPos = false;
    if (handle) handle->SetAnchoredPosition(glm::vec2(0.0f));
}

void UIJoystick::FollowPointer(const engine::PointerEventData& eventData) {
    if (!handle || !parentRect) return;
    glm::vec3 world(0.0f);
    if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*parentRect, eventData.position,
                                                                         eventData.pressEventCamera, world)) {
        // The knob is placed in world space and read back as anchoredPosition, which gives the
        // offset in the units of radius.
        handle->transform().SetPosition(world);
    }
    glm::vec2 offset = handle->anchoredPosition();
    if (glm::length(offset) > radius) {
        // Cuts the length and keeps the direction: with radius 70, an offset of (105, 0) becomes
        // (70, 0).
        offset = glm::normalize(offset) * radius;
        handle->SetAnchoredPosition(offset);
    }
    if (inputmanager) inputmanager->OnTouchScreenJoystickEvent(offset);
}

void UIJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (Stop_JoyStick_During_Grab) return;
    FollowPointer(eventData);
}

void UIJoystick::OnDrag(engine::PointerEventData& eventData) {
    if (Stop_JoyStick_During_Grab) return;
    // Ends a running glide, which would otherwise pull the knob back and send zero between drag
    // events.
    returnToStartPos = false;
    FollowPointer(eventData);
}

void UIJoystick::OnPointerUp(engine::PointerEventData&) {
    if (Stop_JoyStick_During_Grab) return;
    returnToStartPos = true;
}
