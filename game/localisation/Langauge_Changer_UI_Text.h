#pragma once
// A text-file label: its scene text is the lookup key into the current language file, and
// each time it is enabled it shows what the text manager has for that key.
#include <string>

#include "engine/core/Behaviour.h"

class Langauge_Changer_UI_Text : public engine::Behaviour {
    ALLEY_COMPONENT(Langauge_Changer_UI_Text, Behaviour)

public:
    std::string temp;
    bool save_orignal_word = false;

    void OnEnable() override;
    // Shows the current language's text; nothing without a live text manager.
    void Apply();
};
