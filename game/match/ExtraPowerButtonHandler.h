#pragma once
// The extra-power button: offered only against the last enemy left, while it is alive and
// on screen, and away from the play area's edges.
#include "game/match/PowerButton.h"

class ExtraPowerButtonHandler : public PowerButton {
    ALLEY_COMPONENT(ExtraPowerButtonHandler, PowerButton)

protected:
    bool ShouldShow() const override;
};
