/*
 * Passes pointer events from the touch zone to the UIJoystick on the ring, after placing the ring
 * for the press. OnPointerDown records the pointer in holding_ and pointer_; OnDrag and
 * OnPointerUp act only for that pointer. Touch and mouse differ: a touch moves the ring once,
 * while a mouse press sets startDrag and lets Update pull the ring along frame by frame.
 * Can_Use_Joystick blocks presses, drags and the mouse follow, but not the release.
 */
#include "game/match/Joy_Stick_Handler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/match/UIJoystick.h"

namespace {
constexpr float kOpaque = 1.0f;
constexpr float kFaded = 30.0f / 255.0f;
}  // namespace

ALLEY_TYPE(Joy_Stick_Handler)

void Joy_Stick_Handler::Describe(engine::Schema<Joy_Stick_Handler>& s) {
    s.field("speed", &Joy_Stick_Handler::speed, engine::NumberRange::AtLeast(0));
    s.field("Joy_Stick_Outer", &Joy_Stick_Handler::Joy_Stick_Outer);
    s.field("Joy_Stick_Inner", &Joy_Stick_Handler::Joy_Stick_Inner);
    s.field("Can_Use_Joystick", &Joy_Stick_Handler::Can_Use_Joystick);
    s.field("startDrag", &Joy_Stick_Handler::startDrag);
}

void Joy_Stick_Handler::Start() {
    if (!Joy_Stick_Outer) engine::Log::Info("Joy_Stick_Handler: no Joy_Stick_Outer set on " + gameObject().name);
}

// Null when no ring is set or the ring has no UIJoystick, so callers test the result each time.
UIJoystick* Joy_Stick_Handler::Stick() const {
    return Joy_Stick_Outer ? Joy_Stick_Outer->GetComponent<UIJoystick>() : nullptr;
}

void Joy_Stick_Handler::Update() {
    if (!Can_Use_Joystick || !Joy_Stick_Outer || !startDrag) return;
    engine::Transform& ring = Joy_Stick_Outer->transform();
    const glm::vec3 from = ring.position();
    // Keeps the ring's own z, since the mouse gives only x and y.
    const glm::vec3 to(engine::Input::mousePosition(), from.z);
    // Covers a share of the remaining distance each frame: speed 10 over 0.02 s moves it 20
    // percent. The clamp stops a long frame from overshooting the mouse.
    ring.SetPosition(glm::mix(from, to, std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f)));
}

void Joy_Stick_Handler::OnPointerDown(engine::PointerEventData& eventData) {
    // While one pointer holds the stick, further presses are dropped, so a second finger cannot
    // move the ring or replace pointer_.
    if (!Can_Use_Joystick || !Joy_Stick_Outer || holding_) return;
    holding_ = true;
    pointer_ = eventData.pointerId;
    if (eventData.pointerId == engine::PointerEvent::kMousePointerId) {
        startDrag = true;
    } else {
        // The ring jumps first, so the press lands on its centre and sends no direction.
        engine::Transform& ring = Joy_Stick_Outer->transform();
        ring.SetPosition(glm::vec3(eventData.position, ring.position().z));
        if (Joy_Stick_Inner) {
            // The knob stays hidden until the coroutine shows it again on the next frame.
            Joy_Stick_Inner->SetActive(false);
            engine::StartCoroutine(*this, ShowKnobNextFrame(), "ShowKnobNextFrame");
        }
        if (UIJoystick* stick = Stick()) stick->returnToStartPos = false;
    }
    Tint(kOpaque);
    if (UIJoystick* stick = Stick()) stick->OnPointerDown(eventData);
}

void Joy_Stick_Handler::OnDrag(engine::PointerEventData& eventData) {
    if (!Can_Use_Joystick || !Holds(eventData)) return;
    if (UIJoystick* stick = Stick()) stick->OnDrag(eventData);
}

void Joy_Stick_Handler::OnPointerUp(engine::PointerEventData& eventData) {
    // Taken even while the stick may not be used, so a finger held over a pause lets go.
    if (!Holds(eventData)) return;
    // Cleared before the stick is told, and whether or not a ring is set, so the next press is
    // accepted.
    holding_ = false;
    startDrag = false;
    Tint(kFaded);
    if (UIJoystick* stick = Stick()) stick->OnPointerUp(eventData);
}

void Joy_Stick_Handler::Tint(float alpha) {
    if (!Joy_Stick_Outer) return;
    const engine::Color white{1.0f, 1.0f, 1.0f, alpha};
    if (auto* image = Joy_Stick_Outer->GetComponent<engine::Image>()) image->color = white;
    // The knob image is found by position, not through Joy_Stick_Inner, so the order of the ring's
    // children matters here.
    const auto& children = Joy_Stick_Outer->transform().children();
    if (children.empty()) return;
    if (auto* image = children.front()->gameObject().GetComponent<engine::Image>()) image->color = white;
}

engine::Routine Joy_Stick_Handler::ShowKnobNextFrame() {
    co_await engine::NextFrame{};
    // Tested again because the reference may have become null during the wait.
    if (Joy_Stick_Inner) Joy_Stick_Inner->SetActive(true);
}
