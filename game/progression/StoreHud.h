#pragma once
// The HUD as the level's item controller sees it: where the counts of the bought items
// show. The level's HUD component derives from it, so the controller's reference to the
// HUD is checked on load like any other component reference.
#include "engine/core/Behaviour.h"

class StoreHud : public engine::Behaviour {
    ALLEY_COMPONENT(StoreHud, Behaviour)

public:
    virtual void set_items_gui_values(int power_value, int medic_pack_value, int butt_Kick) = 0;
};
