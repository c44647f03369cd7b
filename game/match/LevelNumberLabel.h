#pragma once
// Shows the selected level's number on a text label (the tap-to-play title), so the title
// names the level being started rather than whatever the scene was saved with.
#include <string>

#include "engine/core/Behaviour.h"

class LevelNumberLabel : public engine::Behaviour {
    ALLEY_COMPONENT(LevelNumberLabel, Behaviour)

public:
    // "{0}" is replaced by the level number; the format is a language file key.
    std::string format = "LEVEL {0}";

    void OnEnable() override;
};
