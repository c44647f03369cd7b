#pragma once
// Makes the on-screen stick float. It sits on the stick's touch zone (the stick's side of
// the screen, below every HUD button): a finger that lands there moves the ring under it
// and drives the stick; when that finger lifts the ring fades. A mouse press on the zone
// shows the ring, which then follows the mouse until the button comes up. A touch that
// lands anywhere else (a HUD or fight button, the other half of the screen) leaves the
// stick alone. One pointer holds the stick at a time.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

class UIJoystick;

class Joy_Stick_Handler : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
    ALLEY_COMPONENT(Joy_Stick_Handler, Behaviour)

public:
    float speed = 0.0f;                           // mouse follow rate
    engine::Ref<engine::GameObject> Joy_Stick_Outer;  // the ring, carrying the UIJoystick
    engine::Ref<engine::GameObject> Joy_Stick_Inner;  // the knob
    bool Can_Use_Joystick = false;                // cleared until play begins and while paused
    bool startDrag = false;                       // the mouse holds the stick

    void Start() override;
    // While the mouse holds the stick, the ring closes in on it.
    void Update() override;

    // A press on the zone: the ring comes to the finger (or starts following the mouse)
    // and the stick takes the press.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    // The holding pointer lifts: the ring fades and the knob glides home.
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    UIJoystick* Stick() const;
    bool Holds(const engine::PointerEventData& eventData) const { return holding_ && eventData.pointerId == pointer_; }
    // Colours the ring and the knob image (the ring's first child) white with this alpha.
    void Tint(float alpha);
    engine::Routine ShowKnobNextFrame();

    bool holding_ = false;
    int pointer_ = 0;
};
