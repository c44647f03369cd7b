#pragma once
// Makes the on-screen stick float: the ring jumps to wherever the first finger lands and
// fades while no finger is down. With no touch screen the ring follows the mouse while
// its button is held.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

class Joy_Stick_Handler : public engine::Behaviour {
    ALLEY_COMPONENT(Joy_Stick_Handler, Behaviour)

public:
    float speed = 0.0f;                           // mouse follow rate
    engine::Ref<engine::GameObject> Joy_Stick_Outer;  // the ring, carrying the UIJoystick
    engine::Ref<engine::GameObject> Joy_Stick_Inner;  // the knob
    bool Can_Use_Joystick = false;                // cleared until play begins and while paused
    bool startDrag = false;                       // the mouse button is held

    void Start() override;
    void Update() override;

private:
    void TouchStep();
    void MouseStep();
    // Colours the ring and the knob image (the ring's first child) white with this alpha.
    void Tint(float alpha);
    engine::Routine ShowKnobNextFrame();
};
