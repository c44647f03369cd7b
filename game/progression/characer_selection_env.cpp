/*
 * Keeps at most one of the numbered fighter models on the stage by hiding them all before showing
 * the requested one.
 */
#include "game/progression/characer_selection_env.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "game/progression/SelectionCards.h"

ALLEY_TYPE(characer_selection_env)
void characer_selection_env::Describe(engine::Schema<characer_selection_env>& s) {
    s.field("characters", &characer_selection_env::characters)
        .method("show_character", &characer_selection_env::show_character)
        .method("hide_characters", &characer_selection_env::hide_characters);
}

void characer_selection_env::show_character(int n) {
    // A showroom with no models at all is passed over silently; the log line is kept for a filled
    // array that lacks this number.
    if (characters.empty()) return;
    hide_characters();
    if (!menu::HasItem(characters, n)) {
        engine::Log::Info("characer_selection_env: no model for fighter " + std::to_string(n));
        return;
    }
    menu::SetItemActive(characters, n, true);
}

void characer_selection_env::hide_characters() { menu::SetAllActive(characters, false); }
