#include "game/match/Joy_Stick_Handler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/match/UIJoystick.h"

namespace {
constexpr float kOpaque = 1.0f;
constexpr float kFaded = 30.0f / 255.0f;
}  // namespace

ALLEY_TYPE(Joy_Stick_Handler)

void Joy_Stick_Handler::Describe(engine::Schema<Joy_Stick_Handler>& s) {
    s.field("speed", &Joy_Stick_Handler::speed);
    s.field("Joy_Stick_Outer", &Joy_Stick_Handler::Joy_Stick_Outer);
    s.field("Joy_Stick_Inner", &Joy_Stick_Handler::Joy_Stick_Inner);
    s.field("Can_Use_Joystick", &Joy_Stick_Handler::Can_Use_Joystick);
    s.field("startDrag", &Joy_Stick_Handler::startDrag);
}

void Joy_Stick_Handler::Start() {
    if (!Joy_Stick_Outer) engine::Log::Info("Joy_Stick_Handler: no Joy_Stick_Outer set on " + gameObject().name);
}

void Joy_Stick_Handler::Update() {
    if (!Can_Use_Joystick || !Joy_Stick_Outer) return;
    if (engine::Input::touchCount() > 0) {
        TouchStep();
    } else {
        MouseStep();
    }
}

void Joy_Stick_Handler::TouchStep() {
    const engine::Touch& touch = engine::Input::GetTouch(0);
    engine::Transform& ring = Joy_Stick_Outer->transform();
    if (touch.phase == engine::TouchPhase::Began) {
        ring.SetPosition(glm::vec3(touch.position, ring.position().z));
        if (Joy_Stick_Inner) {
            Joy_Stick_Inner->SetActive(false);
            engine::StartCoroutine(*this, ShowKnobNextFrame(), "ShowKnobNextFrame");
        }
        Tint(kOpaque);
        if (UIJoystick* stick = Joy_Stick_Outer->GetComponent<UIJoystick>()) stick->returnToStartPos = false;
    } else if (touch.phase == engine::TouchPhase::Ended) {
        Tint(kFaded);
    }
}

void Joy_Stick_Handler::MouseStep() {
    if (engine::Input::GetMouseButtonDown(0)) {
        startDrag = true;
        Tint(kOpaque);
    }
    if (startDrag) {
        engine::Transform& ring = Joy_Stick_Outer->transform();
        const glm::vec3 from = ring.position();
        const glm::vec3 to(engine::Input::mousePosition(), from.z);
        ring.SetPosition(glm::mix(from, to, std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f)));
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        startDrag = false;
        Tint(kFaded);
    }
}

void Joy_Stick_Handler::Tint(float alpha) {
    const engine::Color white{1.0f, 1.0f, 1.0f, alpha};
    if (auto* image = Joy_Stick_Outer->GetComponent<engine::Image>()) image->color = white;
    const auto& children = Joy_Stick_Outer->transform().children();
    if (children.empty()) return;
    if (auto* image = children.front()->gameObject().GetComponent<engine::Image>()) image->color = white;
}

engine::Routine Joy_Stick_Handler::ShowKnobNextFrame() {
    co_await engine::NextFrame{};
    if (Joy_Stick_Inner) Joy_Stick_Inner->SetActive(true);
}
