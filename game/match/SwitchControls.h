#pragma once
// The control-set switch: swaps the bare-hand action buttons for the baseball-bat ones
// and back, and tells the player's fighter to draw or put away the bat.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SwitchControls : public engine::Behaviour {
    ALLEY_COMPONENT(SwitchControls, Behaviour)

public:
    engine::Ref<engine::GameObject> Fight_Controls;
    engine::Ref<engine::GameObject> BaseBallBat_Controls;
    int ControlIn_Use = 1;  // 1 bare-hand panel shown, 2 bat panel shown

    // Bound to the switch button's click.
    void Switch_Controls_BTN();
};
