/*
 * Holds working copies of three saved counts. Awake fills in missing keys, Start finds the HUD and
 * the player and loads the copies, and each spend lowers a copy, saves it and passes all three to
 * the HUD. Spending starts from the copies, so code that changes the saved counts must call
 * calculate_variable_values afterwards, as store_selection does.
 */
#include "game/progression/store_item_controller.h"

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/SavedValues.h"
#include "game/progression/StoreHud.h"

using engine::PlayerPrefs;

ALLEY_TYPE(store_item_controller)

void store_item_controller::Describe(engine::Schema<store_item_controller>& s) {
    s.field("player", &store_item_controller::player);
    s.field("gui_script", &store_item_controller::gui_script);
    s.field("power_count", &store_item_controller::power_count, engine::NumberRange::AtLeast(0));
    s.field("medic_pack_count", &store_item_controller::medic_pack_count, engine::NumberRange::AtLeast(0));
    s.field("butt_Kicks", &store_item_controller::butt_Kicks, engine::NumberRange::AtLeast(0));
    s.method("calculate_variable_values", &store_item_controller::calculate_variable_values);
    s.method("consume_power_strike", &store_item_controller::consume_power_strike);
    s.method("use_medic_kit", &store_item_controller::use_medic_kit);
    s.method("use_Butt_Kick", &store_item_controller::use_Butt_Kick);
}

void store_item_controller::Awake() {
    // A count that is already saved is kept, so a player who has used everything up stays at 0.
    saved::DefaultInt("Intant_Power_Kill", 2);
    saved::DefaultInt("Player_Medic", 2);
    saved::DefaultInt("Butt_Kicks", 2);
}

void store_item_controller::Start() {
    engine::GameObject* hud = engine::GameObject::FindWithTag("ingamegui");
    // A HUD found by tag replaces the scene's reference; when none is found, that reference stays.
    if (StoreHud* found = hud ? hud->GetComponent<StoreHud>() : nullptr) gui_script = found;
    if (!gui_script) engine::Log::Info("store_item_controller: no IngameGui on an object tagged ingamegui");
    if (engine::GameObject* found = engine::GameObject::FindWithTag("Player")) player = found;
    // Comes after the HUD search, so the first counts have somewhere to go.
    calculate_variable_values();
}

void store_item_controller::calculate_variable_values() {
    power_count = PlayerPrefs::GetInt("Intant_Power_Kill");
    medic_pack_count = PlayerPrefs::GetInt("Player_Medic");
    butt_Kicks = PlayerPrefs::GetInt("Butt_Kicks");
    PassCountsToHud();
}

void store_item_controller::consume_power_strike() {
    // At 0 nothing is lowered or saved, so this cannot push the stored count below zero.
    if (power_count > 0) {
        --power_count;
        PlayerPrefs::SetInt("Intant_Power_Kill", power_count);
    }
    PassCountsToHud();
}

void store_item_controller::use_medic_kit() {
    // Leaves before the HUD call, since no count has changed. With a player and 2 kits, the call
    // goes on to save 1.
    if (!player || medic_pack_count <= 0) return;
    --medic_pack_count;
    PlayerPrefs::SetInt("Player_Medic", medic_pack_count);
    PassCountsToHud();
}

void store_item_controller::use_Butt_Kick() {
    if (!player || butt_Kicks <= 0) return;
    --butt_Kicks;
    PlayerPrefs::SetInt("Butt_Kicks", butt_Kicks);
    PassCountsToHud();
}

void store_item_controller::PassCountsToHud() {
    // Without a HUD the counts are still spent and saved, just not displayed.
    if (gui_script) gui_script->set_items_gui_values(power_count, medic_pack_count, butt_Kicks);
}
