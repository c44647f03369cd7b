#pragma once
// The on-screen stick: a knob dragged inside its ring. Every press and drag sends the
// knob's direction to the input hub; a released knob glides back to the centre and,
// while it glides, tells the fighter each frame that no direction is held.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/combat/IGrabStick.h"

namespace engine {
class RectTransform;
}

class InputManager;

class UIJoystick : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler,
                   public IGrabStick {
    ALLEY_COMPONENT(UIJoystick, Behaviour)

public:
    engine::Ref<engine::RectTransform> handle;  // the knob
    float radius = 70.0f;                       // largest knob offset, in the ring's anchored units
    float autoReturnSpeed = 8.0f;               // per second
    bool returnToStartPos = true;
    engine::Ref<engine::RectTransform> parentRect;
    engine::Ref<InputManager> inputmanager;
    // Set by the grab logic while the player holds an enemy: the stick ignores the finger.
    bool Stop_JoyStick_During_Grab = false;

    bool StoppedForGrab() const override { return Stop_JoyStick_During_Grab; }
    void StopForGrab(bool stop) override { Stop_JoyStick_During_Grab = stop; }
    void ReleaseAfterGrab() override {
        returnToStartPos = true;
        Stop_JoyStick_During_Grab = false;
    }

    // Puts the knob home at once and ends its glide: a stick put out of use holds no
    // direction and sends nothing more.
    void Centre();

    // Takes the knob under the ring and starts a glide back to the centre.
    void OnEnable() override;
    // Looks the hub up while it is missing, and glides a released knob home.
    void Update() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    // Moves the knob under the pointer, kept within radius, and sends its direction.
    void FollowPointer(const engine::PointerEventData& eventData);
};
