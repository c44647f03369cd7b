/*
 * Drives the main menu by switching panels on and off in answer to its buttons. Start restores the
 * saved settings and picks the first panel; from there the buttons open character selection, start
 * a level through the loading panel, or branch off to the settings, store, language, share and
 * rating panels. The chosen mode and level go into game_data, where other screens read them, while
 * PlayerPrefs holds what must outlast a run, such as the language and the rating answer.
 */
#include "game/progression/main_menu_1.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Application.h"
#include "engine/services/UrlOpener.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/progression/AdPlacement.h"
#include "game/progression/GameShare.h"
#include "game/progression/SavedValues.h"
#include "game/progression/SoundToggle.h"
#include "game/progression/game_data.h"
#include "game/progression/links.h"
#include "game/progression/preloadingscene.h"

using engine::GameObject;
using engine::PlayerPrefs;
using M = main_menu_1;

ALLEY_TYPE(main_menu_1)
void main_menu_1::Describe(engine::Schema<main_menu_1>& s) {
    s.field("banner_panel", &M::banner_panel)
        .field("play_btn", &M::play_btn)
        .field("close_btn", &M::close_btn)
        .field("level_selection_panel", &M::level_selection_panel)
        .field("setting_menu_panel", &M::setting_menu_panel)
        .field("main_menu_panel", &M::main_menu_panel)
        .field("Weapon_Selection", &M::Weapon_Selection)
        .field("character_selection", &M::character_selection)
        .field("rate_us_panel", &M::rate_us_panel)
        .field("store_panel", &M::store_panel)
        .field("loading_panel", &M::loading_panel)
        .field("want_to_rate", &M::want_to_rate)
        .field("share_panel", &M::share_panel)
        .field("languages_panel", &M::languages_panel)
        .field("anim", &M::anim)
        .field("ads_obj", &M::ads_obj)
        .field("isMusicMute", &M::isMusicMute)
        .field("isSoundMute", &M::isSoundMute)
        .field("total_coins", &M::total_coins)
        .field("level_no", &M::level_no)
        .field("once", &M::once);
    s.method("play_btn_presssed", &M::play_btn_presssed)
        .method("play_btn_presssed_G3", &M::play_btn_presssed_G3)
        .method("open_character_selection", &M::open_character_selection)
        .method("back_pressed_character", &M::back_pressed_character)
        .method("open_weapon_selection", &M::open_weapon_selection)
        .method("ModeSelectedClicked", &M::ModeSelectedClicked)
        .method("level_btn_pressed", &M::level_btn_pressed)
        .method("play_btn_level", &M::play_btn_level)
        .method("back_of_level_selection_pressed", &M::back_of_level_selection_pressed)
        .method("open_store", &M::open_store)
        .method("setting_btn_pressed", &M::setting_btn_pressed)
        .method("back_of_settings_panel", &M::back_of_settings_panel)
        .method("language_change", &M::language_change)
        .method("language_selection_panel", &M::language_selection_panel)
        .method("exit_rate", &M::exit_rate)
        .method("yes_or_no", &M::yes_or_no)
        .method("show_pop_up", &M::show_pop_up)
        .method("close_btn_rate_us", &M::close_btn_rate_us)
        .method("close_btn_share_us", &M::close_btn_share_us)
        .method("close_share_btn", &M::close_share_btn)
        .method("open_share_panel", &M::open_share_panel)
        .method("back_of_share_panel", &M::back_of_share_panel)
        .method("back_of_rate_panel", &M::back_of_rate_panel)
        .method("back_of_languages_panel", &M::back_of_languages_panel)
        .method("music_clicked", &M::music_clicked)
        .method("sound_clicked", &M::sound_clicked)
        .method("rate_us_main_menu", &M::rate_us_main_menu)
        .method("simple_share", &M::simple_share)
        .method("fb_link", &M::fb_link)
        .method("privacy_link", &M::privacy_link)
        .method("Show_Banner", &M::Show_Banner)
        .method("Hide_Banner", &M::Hide_Banner)
        .method("show_ad_without_date_checker", &M::show_ad_without_date_checker)
        .method("show_ad_with_date_checker", &M::show_ad_with_date_checker);
}

void main_menu_1::Awake() {
    // The tagged object replaces the assigned one only when it is found, so a scene without it
    // keeps the reference it was given.
    if (GameObject* ads = GameObject::FindWithTag("ads_obj")) ads_obj = ads;
}

void main_menu_1::Start() {
    saved::DefaultInt("Intant_Power_Kill", 0);
    saved::DefaultInt("Player_Medic", 0);
    saved::DefaultInt("first_time", 0);
    if (GameObject* banner = banner_panel.get()) {
        banner->SetActive(true);
        banner->SendMessage("screen_change");
    }
    saved::DefaultString("Music", "no");
    saved::DefaultString("Sound", "no");
    // The stored word says whether the channel is muted: "yes" means silent, and any other text,
    // "no" included, means audible.
    isMusicMute = PlayerPrefs::GetString("Music") == "yes";
    isSoundMute = PlayerPrefs::GetString("Sound") == "yes";
    game_data* selection = game_data::Instance();
    // The returned counts are dropped; the calls matter only for what get_level_no itself does for
    // modes 1 to kModes.
    for (int mode = 1; mode <= kModes; ++mode) selection->get_level_no(mode);

    if (coming_from_inner_scene) {
        Show(main_menu_panel, false);
        Show(languages_panel, false);
        // The flag is cleared as it is used, so a later return from an inner scene lands on level
        // selection unless the flag is set again.
        if (UpGradeBtnPressed) {
            UpGradeBtnPressed = false;
            Show(character_selection, true);
        } else {
            Show(level_selection_panel, true);
        }
    } else if ((PlayerPrefs::GetString("which_country") == "Pakistan" && !preloadingscene::ignore_country) ||
               PlayerPrefs::HasKey("language_selected")) {
        Show(languages_panel, false);
        Show(main_menu_panel, true);
    } else {
        // Saved before the player picks, so leaving the panel without a choice does not bring it
        // up again on the next start; language_selection_panel replaces the 1 with the picked id.
        PlayerPrefs::SetInt("language_selected", 1);
        Show(languages_panel, true);
        Show(main_menu_panel, false);
    }
    // A copy taken once: later changes to the saved coins do not reach this field by themselves.
    total_coins = PlayerPrefs::GetInt("total_coins");
    Show_Banner();
}

void main_menu_1::play_btn_presssed() {
    play_btn_presssed_G3();
    // Only this entry hides the close button; play_btn_presssed_G3 on its own leaves it showing.
    // back_of_level_selection_pressed brings it back.
    Show(close_btn, false);
}

void main_menu_1::play_btn_presssed_G3() {
    Show(main_menu_panel, false);
    Show(character_selection, true);
    Click();
    for (const engine::Ref<GameObject>& decoration : anim) Show(decoration, false);
}

void main_menu_1::open_character_selection() {
    // Without a canvas on this object only the mode switch is skipped; the panels still change.
    if (engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>()) {
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    }
    Show(main_menu_panel, false);
    Show(character_selection, true);
    Click();
}

void main_menu_1::back_pressed_character() {
    Show(character_selection, false);
    Show(main_menu_panel, true);
}

void main_menu_1::open_weapon_selection() {
    Show(Weapon_Selection, true);
    Click();
}

void main_menu_1::ModeSelectedClicked(int PrMode) {
    // Checked before it is stored, because ModeNo selects the unlocked count that
    // level_btn_pressed and the level locks look up. A rejected mode leaves the previous one and
    // the open panel untouched.
    if (PrMode < 1 || PrMode > kModes) {
        engine::Log::Info("main_menu_1: no game mode " + std::to_string(PrMode));
        return;
    }
    game_data::Instance()->ModeNo = PrMode;
    Show(main_menu_panel, false);
    Show(character_selection, true);
    Click();
}

void main_menu_1::level_btn_pressed(int level_no_pressed) {
    const int unlocked = game_data::Instance()->get_level_no(game_data::Instance()->ModeNo);
    // With 5 levels unlocked, 1 to 5 pass, while 0 and 6 are logged and change nothing. The test
    // uses the count of the mode stored in game_data, so the mode has to be chosen before the
    // level.
    if (level_no_pressed < 1 || level_no_pressed > unlocked) {
        engine::Log::Info("main_menu_1: level " + std::to_string(level_no_pressed) + " is not unlocked (" +
                          std::to_string(unlocked) + " are)");
        return;
    }
    level_no = level_no_pressed;
    game_data::Instance()->level_no = level_no_pressed;
    Show(level_selection_panel, false);
    StartLevel();
    // Game time is stopped after the load has been requested. The loading screen's hold is counted
    // in frames, not in seconds, so it does not rely on the scaled clock.
    engine::Time::SetTimeScale(0.0f);
    Click();
}

void main_menu_1::play_btn_level() { StartLevel(); }

void main_menu_1::StartLevel() {
    GameObject* panel = loading_panel.get();
    if (!panel) {
        engine::Log::Info("main_menu_1: no loading_panel to start the level through");
        return;
    }
    // The panel is enabled before the message goes out, so that loading_text has hidden its
    // objects and reset its state when the load begins. The name is passed as a std::string, the
    // type start_loading takes.
    panel->SetActive(true);
    panel->SendMessage("start_loading", std::string(kLevelScene));
}

void main_menu_1::back_of_level_selection_pressed() {
    Show(level_selection_panel, false);
    Show(character_selection, true);
    Show(close_btn, true);
    Click();
}

void main_menu_1::open_store() {
    Click();
    // The store opens over whatever panel is showing, since nothing is hidden here; a store that
    // is already open is left alone.
    if (GameObject* store = store_panel.get(); store && !store->activeSelf()) store->SetActive(true);
}

void main_menu_1::setting_btn_pressed() {
    Show(main_menu_panel, false);
    Click();
    Show(setting_menu_panel, true);
}

void main_menu_1::back_of_settings_panel() {
    Click();
    Show(setting_menu_panel, false);
    Show(main_menu_panel, true);
}

void main_menu_1::language_change() {
    Show(languages_panel, true);
    Show(main_menu_panel, false);
    Click();
}

void main_menu_1::language_selection_panel(int lang_id) {
    // The id is saved before the text manager is told, so anything that reads the key during the
    // change finds the new language. A missing manager only skips the refresh; the choice is still
    // kept.
    PlayerPrefs::SetInt("language_selected", lang_id);
    if (Language_Changer_Manager* texts = Language_Changer_Manager::Instance()) texts->language_has_been_changed();
    Show(languages_panel, false);
    Show(main_menu_panel, true);
    Click();
}

// Decides between asking, rating and quitting from the saved answer. An answer of -1 opens the
// question, but only once for this component: if it is still -1 on a second exit, once is already
// true and the game quits. An answer of 1 goes straight to the rating panel, and any other value
// quits.
void main_menu_1::exit_rate() {
    Show(main_menu_panel, false);
    const int answer = PlayerPrefs::GetInt("yes_no_rate_us");
    if (!once && answer == -1) {
        Show(want_to_rate, true);
        once = true;
        return;
    }
    if (answer == 1) {
        Show(rate_us_panel, true);
    } else {
        Quit();
    }
}

// Saves the reply that exit_rate reads later: 1 leads to the rating panel now and on later exits,
// 0 quits now and on later exits. Any other value does nothing and leaves the question open.
void main_menu_1::yes_or_no(int temp) {
    if (temp == 1) {
        Show(want_to_rate, false);
        PlayerPrefs::SetInt("yes_no_rate_us", 1);
        Show(rate_us_panel, true);
    } else if (temp == 0) {
        Show(want_to_rate, false);
        PlayerPrefs::SetInt("yes_no_rate_us", 0);
        Quit();
    }
}

void main_menu_1::show_pop_up() { Show(rate_us_panel, true); }

// Closing the rating panel this way finishes the exit that exit_rate began; back_of_rate_panel is
// the way back to the menu instead.
void main_menu_1::close_btn_rate_us() {
    Click();
    Quit();
}

void main_menu_1::close_btn_share_us() {
    Click();
    Quit();
}

void main_menu_1::close_share_btn() {
    Click();
    Show(share_panel, false);
    Quit();
}

void main_menu_1::open_share_panel() {
    Click();
    Show(main_menu_panel, false);
    Show(share_panel, true);
}

void main_menu_1::back_of_share_panel() {
    Click();
    Show(share_panel, false);
    Show(main_menu_panel, true);
}

void main_menu_1::back_of_rate_panel() {
    Click();
    Show(rate_us_panel, false);
    // Hidden as well because the question and the rating panel both belong to the exit path, and
    // either may be open when the player turns back. The saved answer is not touched.
    Show(want_to_rate, false);
    Show(main_menu_panel, true);
}

void main_menu_1::back_of_languages_panel() {
    Click();
    Show(languages_panel, false);
    Show(main_menu_panel, true);
}

void main_menu_1::music_clicked(GameObject* button_clicked) {
    Click();
    // The flag and the key are the same pair that Start loads, so they must be changed together;
    // sound_clicked passes its own pair with a different last argument.
    FlipSoundToggle(isMusicMute, "Music", button_clicked, "sprite_swap");
}

// The sound toggle is the one button that plays no click.
void main_menu_1::sound_clicked(GameObject* sound_btnClicked) {
    FlipSoundToggle(isSoundMute, "Sound", sound_btnClicked, "sprite_swap2");
}

void main_menu_1::rate_us_main_menu() {
    Click();
    // Recorded before the address is opened, so the press is noted even if opening it takes the
    // player out of the game. It tells only that the button was pressed, not that a rating was
    // given.
    PlayerPrefs::SetInt("rate_us_pressed", 1);
    engine::UrlOpener::Open(links::rate_us_link());
}

void main_menu_1::simple_share() {
    // With no GameShare to be found, the button still clicks but nothing is shared.
    if (GameShare* share = GameShare::Find()) share->share();
    Click();
}

void main_menu_1::fb_link() {
    Click();
    // The address is looked up at each press instead of being stored here, so a change made
    // through links takes effect at once. The qualifier is needed because this class has a method
    // of the same name.
    engine::UrlOpener::Open(links::fb_link());
}

void main_menu_1::privacy_link() {
    Click();
    engine::UrlOpener::Open(links::privacy_link());
}

// Ignores an unset reference, so a scene may leave out panels and the methods above can switch
// them without checking first.
void main_menu_1::Show(const engine::Ref<GameObject>& panel, bool on) {
    if (GameObject* object = panel.get()) object->SetActive(on);
}

// Looks the camera up on each call instead of keeping a pointer, so a replaced camera is still
// found; with no object under the tag, the click is simply dropped.
void main_menu_1::Click() {
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) camera->SendMessage("Click");
}

// The shared end of the exit paths. Callers store their answers and hide their panels before
// calling it, since nothing after it should be counted on to run.
void main_menu_1::Quit() {
    engine::Log::Info("main_menu_1: quit");
    engine::Application::Quit();
}

// These four only forward to AdPlacement. They exist as methods of this component so that Describe
// can register them by name beside the other menu actions; the ad name is passed through
// unchanged.
void main_menu_1::Show_Banner() { AdPlacement::Show_Banner(); }
void main_menu_1::Hide_Banner() { AdPlacement::Hide_Banner(); }
void main_menu_1::show_ad_without_date_checker(const std::string& ad_is) { AdPlacement::show_ad_without_date_checker(ad_is); }
void main_menu_1::show_ad_with_date_checker(const std::string& ad_is) { AdPlacement::show_ad_with_date_checker(ad_is); }
