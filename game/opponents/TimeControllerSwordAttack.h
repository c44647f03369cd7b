#pragma once
// The count-down of the sword power, on the object the HUD finds by its tag.
#include "game/opponents/PowerCountDown.h"

class TimeControllerSwordAttack : public PowerCountDown {
    ALLEY_COMPONENT(TimeControllerSwordAttack, PowerCountDown)

public:
    TimeControllerSwordAttack() : PowerCountDown(12.0f, 12.0f) {}
};
