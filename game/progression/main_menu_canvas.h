#pragma once
// Switches the menu from its title panel straight to level selection.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class main_menu_canvas : public engine::Behaviour {
    ALLEY_COMPONENT(main_menu_canvas, Behaviour)

public:
    engine::Ref<engine::GameObject> main_menu_panel;
    engine::Ref<engine::GameObject> level_selection_panel;
    engine::Ref<engine::GameObject> character_selection_panel;
    engine::Ref<engine::GameObject> settings_panel;

    void continue_main_menu_title_pressed();
};
