/*
 * Runs the fighter panel: loads the stored fighter on opening, pages through cards and models,
 * sells the fighter on show and hands over to level selection. The handlers share
 * current_character, which paging changes without saving; game_data holds the selection, written
 * on opening, on a purchase and by next_pressed. Paging and opening end in ShowCurrent, which
 * brings card, panel model and showroom into line with that number.
 */
#include "game/progression/character_selection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/SavedValues.h"
#include "game/progression/SelectionCards.h"
#include "game/progression/characer_selection_env.h"
#include "game/progression/game_data.h"

using engine::GameObject;

ALLEY_TYPE(character_selection)
void character_selection::Describe(engine::Schema<character_selection>& s) {
    using C = character_selection;
    s.field("Characters", &C::Characters)
        .field("guns", &C::guns)
        .field("not_enough_coinobj", &C::not_enough_coinobj)
        .field("LevelSelectionPanel", &C::LevelSelectionPanel)
        .field("total_characters", &C::total_characters)
        .field("current_character", &C::current_character)
        .field("charac_env", &C::charac_env)
        .method("Next_CharacterBtn_Clicked", &C::Next_CharacterBtn_Clicked)
        .method("Prev_CharacterBtn_Clicked", &C::Prev_CharacterBtn_Clicked)
        .method("buy_character", &C::buy_character)
        .method("next_pressed", &C::next_pressed)
        .method("make_character_enable", &C::make_character_enable)
        .method("Disable_EveryThing", &C::Disable_EveryThing)
        .method("Enable_EveryThing", &C::Enable_EveryThing)
        .method("activate_character", &C::activate_character);
}

// Everything is hidden first so that nothing from an earlier opening stays visible.
// activate_character then loads current_character, which both the write-back and ShowCurrent
// depend on.
void character_selection::OnEnable() {
    Disable_EveryThing();
    menu::RefreshCountLabels();
    activate_character();
    game_data::Instance()->set_ist_character_no(current_character);
    ShowCurrent();
}

void character_selection::Start() { Enable_EveryThing(); }

void character_selection::OnDisable() { Disable_EveryThing(); }

void character_selection::Next_CharacterBtn_Clicked() {
    // The old card has to be hidden while current_character still names it, since ShowCurrent
    // clears the models but not the cards. With 3 fighters, Next on fighter 3 leads to 1 and Prev
    // on fighter 1 leads to 3.
    menu::SetItemActive(guns, current_character, false);
    current_character = menu::NextItem(current_character, total_characters);
    ShowCurrent();
    menu::Click();
}

void character_selection::Prev_CharacterBtn_Clicked() {
    menu::SetItemActive(guns, current_character, false);
    current_character = menu::PrevItem(current_character, total_characters);
    ShowCurrent();
    menu::Click();
}

// On an affordable quote the selection is stored before activate_character reads it back, and the
// coins are charged last. The models are left alone because the fighter on show stays the same. A
// refused quote changes nothing and only clicks.
void character_selection::buy_character(GameObject* coins_req) {
    const menu::Quote quote = menu::QuoteItem(current_character, total_characters, coins_req, "character_selection");
    if (quote.verdict == menu::Verdict::Affordable) {
        engine::PlayerPrefs::SetInt(saved::CharacterUnlockedKey(current_character), 1);
        game_data::Instance()->set_ist_character_no(current_character);
        menu::SetAllActive(guns, false);
        activate_character();
        menu::Charge(quote);
    } else if (quote.verdict == menu::Verdict::TooFewCoins && not_enough_coinobj) {
        not_enough_coinobj->SetActive(true);
        // The message stands where the fighter did.
        menu::SetItemActive(Characters, current_character, false);
        if (charac_env) charac_env->hide_characters();
    }
    menu::Click();
}

void character_selection::next_pressed(GameObject*) {
    menu::SetAllActive(guns, false);
    // Saved before the level panel opens, so whatever that panel reads as it opens already finds
    // the chosen fighter.
    game_data::Instance()->set_ist_character_no(current_character);
    gameObject().SetActive(false);
    if (LevelSelectionPanel) {
        LevelSelectionPanel->SetActive(true);
    } else {
        engine::Log::Info("character_selection: no LevelSelectionPanel to open");
    }
    menu::Click();
}

void character_selection::make_character_enable() {
    if (charac_env) charac_env->show_character(current_character);
}

void character_selection::Disable_EveryThing() {
    menu::SetAllActive(guns, false);
    menu::SetAllActive(Characters, false);
    if (charac_env) charac_env->hide_characters();
}

// Takes the stored number over the one on show, so a fighter reached by paging but not stored is
// dropped. It hides no card itself.
void character_selection::Enable_EveryThing() {
    current_character = game_data::Instance()->get_ist_character_no();
    ShowCurrent();
}

// The number is not checked against total_characters. One without a card leaves the cards hidden
// yet still becomes current_character, and the next paging step brings it back into range.
void character_selection::activate_character() {
    const int n = game_data::Instance()->get_ist_character_no();
    menu::ShowOnly(guns, n, "character_selection", "fighter " + std::to_string(n));
    current_character = n;
}

void character_selection::ShowCurrent() {
    menu::SetItemActive(guns, current_character, true);
    // One fighter stands in the showroom at a time: paging hides the one before.
    menu::SetAllActive(Characters, false);
    menu::SetItemActive(Characters, current_character, true);
    make_character_enable();
}
