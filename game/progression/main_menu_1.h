#pragma once
// The main menu controller: the panels of the menu scene and the buttons between them, the
// menu's first-visit defaults, the exit question, and the start of a level through the
// loading screen. Its class-wide flags live for the whole run and tell the menu which panel
// to open when a level returns to it.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class main_menu_1 : public engine::Behaviour {
    ALLEY_COMPONENT(main_menu_1, Behaviour)

public:
    engine::Ref<engine::GameObject> banner_panel;
    engine::Ref<engine::GameObject> play_btn;
    engine::Ref<engine::GameObject> close_btn;
    engine::Ref<engine::GameObject> level_selection_panel;
    engine::Ref<engine::GameObject> setting_menu_panel;
    engine::Ref<engine::GameObject> main_menu_panel;
    engine::Ref<engine::GameObject> Weapon_Selection;
    engine::Ref<engine::GameObject> character_selection;
    engine::Ref<engine::GameObject> rate_us_panel;
    engine::Ref<engine::GameObject> store_panel;
    engine::Ref<engine::GameObject> loading_panel;
    engine::Ref<engine::GameObject> want_to_rate;
    engine::Ref<engine::GameObject> share_panel;
    engine::Ref<engine::GameObject> languages_panel;
    std::vector<engine::Ref<engine::GameObject>> anim;  // decorative menu objects
    engine::Ref<engine::GameObject> ads_obj;
    bool isMusicMute = false;
    bool isSoundMute = false;
    int total_coins = 0;
    int level_no = 0;
    bool once = false;  // the exit question was asked in this visit

    static inline bool coming_from_inner_scene = false;
    static inline bool UpGradeBtnPressed = false;
    static inline int mission_no = 0;  // the level group shown by level selection

    void Awake() override;
    // Menu defaults, then the first panel: the one a level asked for, the languages on a
    // first run, else the main menu.
    void Start() override;

    void play_btn_presssed();
    void play_btn_presssed_G3();
    void open_character_selection();
    void back_pressed_character();
    void open_weapon_selection();
    void ModeSelectedClicked(int PrMode);
    void level_btn_pressed(int level_no_pressed);
    void play_btn_level();
    void back_of_level_selection_pressed();
    void open_store();
    void setting_btn_pressed();
    void back_of_settings_panel();
    void language_change();
    void language_selection_panel(int lang_id);
    void exit_rate();
    void yes_or_no(int temp);
    void show_pop_up();
    void close_btn_rate_us();
    void close_btn_share_us();
    void close_share_btn();
    // The share panel, opened from the menu and closed back to it.
    void open_share_panel();
    void back_of_share_panel();
    // The rate panel closed back to the menu without quitting.
    void back_of_rate_panel();
    // The languages panel closed with the language unchanged.
    void back_of_languages_panel();
    // Settings: the toggles flip their saved flag and picture; the links open outside pages.
    void music_clicked(engine::GameObject* button_clicked);
    void sound_clicked(engine::GameObject* sound_btnClicked);
    void rate_us_main_menu();
    void simple_share();
    void fb_link();
    void privacy_link();

    void Show_Banner();
    void Hide_Banner();
    void show_ad_without_date_checker(const std::string& ad_is);
    void show_ad_with_date_checker(const std::string& ad_is);

    // The modes of play; each keeps its own unlocked levels.
    static constexpr int kModes = 3;
    // The level scene that plays every level.
    static constexpr const char* kLevelScene = "1";

private:
    void StartLevel();
    static void Show(const engine::Ref<engine::GameObject>& panel, bool on);
    static void Click();
    void Quit();
};
