#pragma once
// Shows the objective of the selected game mode on the level start card, so the car park and
// the ring do not tell the player to clear the street.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class ModeObjectiveLabel : public engine::Behaviour {
    ALLEY_COMPONENT(ModeObjectiveLabel, Behaviour)

public:
    // One language file key a mode, mode 1 first; a mode past the list keeps the label's text.
    std::vector<std::string> objectives;

    void OnEnable() override;
};
