#pragma once
// The level's consumable controller (tagged "store_item_controller"): the one place that
// spends medic kits, instant power kills and butt kicks in play, and keeps the HUD's item
// counters in step with the stored counts.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class StoreHud;

class store_item_controller : public engine::Behaviour {
    ALLEY_COMPONENT(store_item_controller, Behaviour)

public:
    engine::Ref<engine::GameObject> player;  // tagged "Player"
    engine::Ref<StoreHud> gui_script;       // the HUD on the object tagged "ingamegui"
    int power_count = 0;
    int medic_pack_count = 0;
    int butt_Kicks = 0;

    // Gives a level started without the menu two of each consumable.
    void Awake() override;
    // Reads the counts, finds the HUD and the player.
    void Start() override;

    // Re-reads the three stored counts and passes them to the HUD.
    void calculate_variable_values();
    // Spends one instant power kill when there is one; the HUD hears the counts either way.
    void consume_power_strike();
    // Spend one kit while a player is known and one is left; the caller applies the effect.
    void use_medic_kit();
    void use_Butt_Kick();

private:
    void PassCountsToHud();
};
