#pragma once
// The main menu controller. Its class-wide flags live for the whole run and tell the menu
// which panel to open when a level returns to it.
#include "engine/core/Behaviour.h"

class main_menu_1 : public engine::Behaviour {
    ALLEY_COMPONENT(main_menu_1, Behaviour)

public:
    static inline bool coming_from_inner_scene = false;
    static inline bool UpGradeBtnPressed = false;
    static inline int mission_no = 0;  // the level group shown by level selection
};
