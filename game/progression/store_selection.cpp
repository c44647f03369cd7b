/*
 * Runs the in-game shop: tabs that switch between groups of offers, and purchases that trade saved
 * coins for saved items. Opening it reloads the totals and resets the tabs, and during play it
 * also stops game time until the panel is disabled. The three buy methods share Buy, which works
 * on the cached totals, saves the result and calls get_count_of_items to bring the labels and the
 * level's store_item_controller up to date.
 */
#include "game/progression/store_selection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/progression/purchase_meta.h"
#include "game/progression/show_values.h"
#include "game/progression/store_item_controller.h"

using engine::GameObject;
using engine::PlayerPrefs;
using Offers = std::vector<engine::Ref<GameObject>>;

ALLEY_TYPE(store_selection)

void store_selection::Describe(engine::Schema<store_selection>& s) {
    s.field("power_panels", &store_selection::power_panels);
    s.field("medic_panels", &store_selection::medic_panels);
    s.field("Butt_Kick_Panels", &store_selection::Butt_Kick_Panels);
    s.field("is_game_play", &store_selection::is_game_play);
    s.field("total_coins", &store_selection::total_coins, engine::NumberRange::AtLeast(0));
    s.field("total_medi_pack", &store_selection::total_medi_pack, engine::NumberRange::AtLeast(0));
    s.field("total_power_pack", &store_selection::total_power_pack, engine::NumberRange::AtLeast(0));
    s.field("total_Butt_Kicks", &store_selection::total_Butt_Kicks, engine::NumberRange::AtLeast(0));
    s.field("Panels", &store_selection::Panels);
    s.field("Selected_Sprite", &store_selection::Selected_Sprite);
    s.field("Normal_Sprite", &store_selection::Normal_Sprite);
    s.field("previous_num", &store_selection::previous_num);
    s.field("not_enough_coinobj", &store_selection::not_enough_coinobj);
    s.method("buy_medic_pack", &store_selection::buy_medic_pack);
    s.method("buy_power_pack", &store_selection::buy_power_pack);
    s.method("buy_Butt_Kick", &store_selection::buy_Butt_Kick);
    s.method("button_item_clicked", &store_selection::button_item_clicked);
    s.method("open_power", &store_selection::open_power);
    s.method("open_medic", &store_selection::open_medic);
    s.method("back_pressed", &store_selection::back_pressed);
    s.method("get_count_of_items", &store_selection::get_count_of_items);
}

void store_selection::Start() {
    if (GameObject::FindWithTag("Player")) is_game_play = true;
    get_count_of_items();
    // OnEnable may have run before the player was looked up, so the pause is applied here too for
    // the first opening.
    if (is_game_play) engine::Time::SetTimeScale(0.0f);
}

void store_selection::OnEnable() {
    if (is_game_play) engine::Time::SetTimeScale(0.0f);
    // Closing the panel can cut the hide timer short, so a message left over from the last visit
    // is cleared here.
    ShowNotEnoughCoins(false);
    get_count_of_items();
    // Every opening starts on tab 1 with its offers, whichever tab was left highlighted.
    for (int tab = 1; tab <= static_cast<int>(Panels.size()); ++tab) SetTabSprite(tab, Normal_Sprite);
    // Must match the tab highlighted below, because button_item_clicked uses it to decide which
    // tab to set back to normal.
    previous_num = 1;
    SetTabSprite(1, Selected_Sprite);
    ShowOffers(power_panels, false);
    ShowOffers(Butt_Kick_Panels, false);
    ShowOffers(medic_panels, true);
}

// Runs however the panel gets disabled, so game time is not left at 0. The scale becomes 1
// whatever it was before the opening.
void store_selection::OnDisable() { engine::Time::SetTimeScale(1.0f); }

void store_selection::get_count_of_items() {
    total_coins = PlayerPrefs::GetInt("total_coins");
    total_medi_pack = PlayerPrefs::GetInt("Player_Medic");
    total_power_pack = PlayerPrefs::GetInt("Intant_Power_Kill");
    total_Butt_Kicks = PlayerPrefs::GetInt("Butt_Kicks");
    // Labels read PlayerPrefs themselves, so new counts have to be saved before this loop.
    for (show_values* label : engine::World::Current().FindObjectsOfType<show_values>()) label->show();
    if (!is_game_play) return;
    GameObject* holder = GameObject::FindWithTag("store_item_controller");
    if (auto* controller = holder ? holder->GetComponent<store_item_controller>() : nullptr) {
        // The controller spends from its own copies. If it holds 2 kits and 5 are bought, 7 are
        // saved; without this call its next spend would save 1.
        controller->calculate_variable_values();
    } else {
        engine::Log::Info("store_selection: no store_item_controller on an object tagged store_item_controller");
    }
}

// Each buy method pairs a saved key with the total cached for that same key; a mismatch would
// write one item's count over another's.
void store_selection::buy_medic_pack(GameObject* obj_clicked) { Buy(obj_clicked, "Player_Medic", total_medi_pack); }

void store_selection::buy_power_pack(GameObject* obj_clicked) {
    Buy(obj_clicked, "Intant_Power_Kill", total_power_pack);
}

void store_selection::buy_Butt_Kick(GameObject* obj_clicked) { Buy(obj_clicked, "Butt_Kicks", total_Butt_Kicks); }

// Checks the offer and the balance in turn, then pays and delivers in one go. With 100 coins and 2
// kits, an offer of 3 kits for 60 leaves 40 coins and 5 kits. A price equal to the balance is
// accepted and leaves 0.
void store_selection::Buy(GameObject* obj_clicked, const char* key, int& count) {
    const purchase_meta* offer = obj_clicked ? obj_clicked->GetComponent<purchase_meta>() : nullptr;
    if (!offer) {
        engine::Log::Info("store_selection: the clicked buy button carries no purchase_meta");
    } else if (offer->price < 0 || offer->number_of_items < 0) {
        // A price below zero would pay the player for buying.
        engine::Log::Info("store_selection: the offer on " + obj_clicked->name + " has price " + std::to_string(offer->price) +
                          " for " + std::to_string(offer->number_of_items) + " items; nothing bought");
    } else if (total_coins < 0) {
        // Such a balance could not meet a price of zero or more anyway; catching it here logs it
        // instead of showing the message about too few coins.
        engine::Log::Info("store_selection: the coin balance is negative (" + std::to_string(total_coins) + "); nothing bought");
    } else if (total_coins >= offer->price) {
        total_coins -= offer->price;
        PlayerPrefs::SetInt("total_coins", total_coins);
        count += offer->number_of_items;
        PlayerPrefs::SetInt(key, count);
        // Called after both values are saved, since it reloads the totals from PlayerPrefs and
        // would otherwise bring back the old ones.
        get_count_of_items();
    } else {
        ShowNotEnoughCoins(true);
        // Restarts the countdown. Without the stop, the timer of an earlier refusal could hide the
        // message soon after a new one.
        engine::StopCoroutine(*this, "HideNotEnoughCoins");
        engine::StartCoroutine(*this, HideNotEnoughCoins(), "HideNotEnoughCoins");
    }
    // Every branch reaches this, so a refused purchase clicks as well.
    Click();
}

void store_selection::ShowNotEnoughCoins(bool on) const {
    if (GameObject* message = not_enough_coinobj.get()) message->SetActive(on);
}

engine::Routine store_selection::HideNotEnoughCoins() {
    // Waits in real time because game time stands at 0 while the shop is open in play, and a
    // scaled wait would not finish.
    co_await engine::WaitForSecondsRealtime{kNotEnoughCoinsSeconds};
    ShowNotEnoughCoins(false);
}

void store_selection::button_item_clicked(int no) {
    // The old tab is reset before the new one is highlighted, so clicking the current tab again
    // leaves it selected. A negative previous_num means there is no tab to reset.
    if (previous_num >= 0) SetTabSprite(previous_num, Normal_Sprite);
    previous_num = no;
    SetTabSprite(no, Selected_Sprite);
    ShowOffers(medic_panels, false);
    ShowOffers(power_panels, false);
    ShowOffers(Butt_Kick_Panels, false);
    switch (no) {
        case 1: ShowOffers(medic_panels, true); break;
        case 2: ShowOffers(power_panels, true); break;
        case 3: ShowOffers(Butt_Kick_Panels, true); break;
        // All offers were hidden above, so an unknown tab number leaves the shop with none
        // showing.
        default: break;
    }
    Click();
}

// Shows a single offer instead of a whole group. The number counts from 1, so 2 shows
// power_panels[1].
void store_selection::open_power(int no) {
    Click();
    ShowOffers(power_panels, false);
    ShowOffers(medic_panels, false);
    ShowOffer(power_panels, no);
}

void store_selection::open_medic(int no) {
    Click();
    ShowOffers(power_panels, false);
    ShowOffers(medic_panels, false);
    // The groups are hidden first, so a number outside the list leaves both of them hidden.
    ShowOffer(medic_panels, no);
}

void store_selection::back_pressed() {
    // Deactivating the object brings on OnDisable, which sets game time running again.
    gameObject().SetActive(false);
    Click();
}

void store_selection::SetTabSprite(int no, const std::shared_ptr<engine::UiSprite>& sprite) const {
    // Tab numbers count from 1 and the list from 0. Zero, negative numbers, numbers past the end
    // and empty slots are ignored, so callers need not check.
    if (no < 1 || no > static_cast<int>(Panels.size()) || !Panels[no - 1]) return;
    if (auto* image = Panels[no - 1]->GetComponent<engine::Image>()) image->sprite = sprite;
}

void store_selection::ShowOffers(const Offers& offers, bool on) {
    for (const auto& offer : offers) {
        // Empty slots in a list are skipped, so a group may have gaps.
        if (offer) offer->SetActive(on);
    }
}

void store_selection::ShowOffer(const Offers& offers, int no) {
    // The range is tested before the slot is read, so a bad number never indexes the list.
    if (no >= 1 && no <= static_cast<int>(offers.size()) && offers[no - 1]) offers[no - 1]->SetActive(true);
}

void store_selection::Click() {
    // The click is sent as a message to the object tagged MainCamera; without one, nothing is
    // sent.
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) camera->SendMessage("Click");
}
