#pragma once
// The count-down of the hurricane power, on the object the HUD finds by its tag.
#include "game/opponents/PowerCountDown.h"

class time_controller_for_freez : public PowerCountDown {
    ALLEY_COMPONENT(time_controller_for_freez, PowerCountDown)

public:
    time_controller_for_freez() : PowerCountDown(7.0f, 10.0f) {}
};
