#pragma once
// The power-punch button: usable only away from the edges of the current play area and
// of the start area, where a dash could not carry the player out of bounds.
#include "game/match/PowerButton.h"

class Allow_Power_Punch : public PowerButton {
    ALLEY_COMPONENT(Allow_Power_Punch, PowerButton)
};
