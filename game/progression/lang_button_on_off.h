#pragma once
// On the button that opens the languages panel: where the country rule applies, the
// button is not offered.
#include "engine/core/Behaviour.h"

class lang_button_on_off : public engine::Behaviour {
    ALLEY_COMPONENT(lang_button_on_off, Behaviour)

public:
    void Start() override;
};
