/*
 * Pages through the weapon cards, sells the weapon on show and stores the selection. The handlers
 * share current_weapon: paging hides the card of the old number, changes the number, then shows
 * the new card and repaints the tabs. Paging alone saves nothing; the stored selection in
 * game_data is written on opening, on a purchase and by next_pressed, and ActivateStoredWeapon
 * reads it back.
 */
#include "game/progression/Weapon_selection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/progression/SavedValues.h"
#include "game/progression/SelectionCards.h"
#include "game/progression/character_selection.h"
#include "game/progression/game_data.h"

using engine::GameObject;

ALLEY_TYPE(Weapon_selection)
void Weapon_selection::Describe(engine::Schema<Weapon_selection>& s) {
    using W = Weapon_selection;
    s.field("name_btns", &W::name_btns)
        .field("name_red_image", &W::name_red_image)
        .field("name_black_image", &W::name_black_image)
        .field("total_weapons", &W::total_weapons)
        .field("current_weapon", &W::current_weapon)
        .field("guns", &W::guns)
        .field("not_enough_coinobj", &W::not_enough_coinobj)
        .field("character_selection_panel", &W::character_selection_panel)
        .method("weapon_btn_click", &W::weapon_btn_click)
        .method("next_weapon_btn_click", &W::next_weapon_btn_click)
        .method("prev_weapon_btn_click", &W::prev_weapon_btn_click)
        .method("buy_weapon", &W::buy_weapon)
        .method("next_pressed", &W::next_pressed)
        .method("back_pressed", &W::back_pressed);
}

// ActivateStoredWeapon has to run before the two calls after it, because both use the
// current_weapon it loads.
void Weapon_selection::OnEnable() {
    menu::RefreshCountLabels();
    ActivateStoredWeapon();
    game_data::Instance()->set_ist_weapon_no(current_weapon);
    PaintTabs();
}

// The old card is hidden before the new one is shown, so a click on the tab of the weapon already
// on show still ends with its card visible.
void Weapon_selection::weapon_btn_click(int i) {
    menu::SetItemActive(guns, current_weapon, false);
    menu::SetItemActive(guns, i, true);
    current_weapon = i;
    PaintTabs();
    menu::Click();
}

void Weapon_selection::next_weapon_btn_click() {
    menu::SetItemActive(guns, current_weapon, false);
    // The wrap follows total_weapons, not the size of guns: with 6 weapons, Next on weapon 6 shows
    // weapon 1 and Prev on weapon 1 shows weapon 6.
    current_weapon = menu::NextItem(current_weapon, total_weapons);
    menu::SetItemActive(guns, current_weapon, true);
    PaintTabs();
    menu::Click();
}

void Weapon_selection::prev_weapon_btn_click() {
    menu::SetItemActive(guns, current_weapon, false);
    current_weapon = menu::PrevItem(current_weapon, total_weapons);
    menu::SetItemActive(guns, current_weapon, true);
    PaintTabs();
    menu::Click();
}

// A refused quote ends in the click sound alone. An affordable one must store the new selection
// before ActivateStoredWeapon, which shows whatever weapon is stored.
void Weapon_selection::buy_weapon(GameObject* coins_req) {
    const menu::Quote quote = menu::QuoteItem(current_weapon, total_weapons, coins_req, "Weapon_selection");
    if (quote.verdict == menu::Verdict::Affordable) {
        engine::PlayerPrefs::SetInt(saved::WeaponUnlockedKey(current_weapon), 1);
        engine::PlayerPrefs::SetInt("current_weapon", current_weapon);
        game_data::Instance()->set_ist_weapon_no(current_weapon);
        // Switches the bought card off as well, so that ActivateStoredWeapon turns it on afresh.
        menu::SetAllActive(guns, false);
        ActivateStoredWeapon();
        menu::Charge(quote);
    } else if (quote.verdict == menu::Verdict::TooFewCoins && not_enough_coinobj) {
        not_enough_coinobj->SetActive(true);
    }
    menu::Click();
}

void Weapon_selection::next_pressed(GameObject* obj) {
    Paint(obj, name_red_image);
    game_data::Instance()->set_ist_weapon_no(current_weapon);
    menu::Click();
}

void Weapon_selection::back_pressed() {
    gameObject().SetActive(false);
    // The showroom model returns only if the fighter panel is open underneath; otherwise a model
    // would appear on the stage without its panel.
    GameObject* fighters = character_selection_panel.get();
    if (fighters && fighters->activeInHierarchy()) {
        if (auto* panel = fighters->GetComponent<character_selection>()) panel->make_character_enable();
    }
    menu::Click();
}

// The number is read without a range check, so it can be one without a card; no card shows then,
// but current_weapon still takes it.
void Weapon_selection::ActivateStoredWeapon() {
    const int n = game_data::Instance()->get_ist_weapon_no();
    menu::ShowOnly(guns, n, "Weapon_selection", "weapon " + std::to_string(n));
    current_weapon = n;
}

void Weapon_selection::PaintTabs() const {
    for (int i = 1; i < static_cast<int>(name_btns.size()); ++i) {
        Paint(name_btns[i].get(), i == current_weapon ? name_red_image : name_black_image);
    }
}

void Weapon_selection::Paint(GameObject* tab, const std::shared_ptr<engine::UiSprite>& sprite) {
    if (auto* image = tab ? tab->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}
