/*
 * Binds the panel references and the button handler to the schema by name, and swaps the two
 * panels on a press.
 */
#include "game/progression/main_menu_canvas.h"

#include "engine/core/Schema.h"

using C = main_menu_canvas;

ALLEY_TYPE(main_menu_canvas)
void main_menu_canvas::Describe(engine::Schema<main_menu_canvas>& s) {
    s.field("main_menu_panel", &C::main_menu_panel)
        .field("level_selection_panel", &C::level_selection_panel)
        .field("character_selection_panel", &C::character_selection_panel)
        .field("settings_panel", &C::settings_panel);
    s.method("continue_main_menu_title_pressed", &C::continue_main_menu_title_pressed);
}

// The two panels are handled separately, so an unset reference skips its own step and the other
// one still runs.
void main_menu_canvas::continue_main_menu_title_pressed() {
    if (engine::GameObject* panel = level_selection_panel.get()) panel->SetActive(true);
    if (engine::GameObject* panel = main_menu_panel.get()) panel->SetActive(false);
}
