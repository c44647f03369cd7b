#pragma once
// A word-key label: shows the chosen language's text for one word key, or the label's own
// text for that language, each time it is enabled. With no language chosen (or a number
// that names none) it keeps the text laid out in the scene.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/localisation/Word_is.h"

namespace engine {
class Text;
}

class Language_Changer : public engine::Behaviour {
    ALLEY_COMPONENT(Language_Changer, Behaviour)

public:
    bool is_own_text = false;
    // Indexed by language number; entry 0 is shown while no language is chosen.
    std::vector<std::string> extra_text;
    Word_is word_text_is = Word_is::RateUs;
    engine::Ref<engine::Text> my_text;
    int selected_text_count_is = 0;

    static inline int language_number = 0;

    void OnEnable() override;
    // Puts the current language's text on the label.
    void check_ur_lang();
    // The table's answer.
    void translated_text_is(std::string text);
};
