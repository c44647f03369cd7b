#pragma once
// The in-level screen controller on the HUD object tagged "ingamegui": the clock, pause,
// help and in-level store panels, the consumable and cool-down power buttons, the music
// and sound toggles, the fight buttons hidden during grabs, the boss bar and the gun HUD;
// and, once the match is over, the result panels with their coins, rank points, unlocks,
// rate, share and double-coins extras and the ways out of the level.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "game/combat/IFighterHud.h"
#include "game/opponents/LevelHud.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class GameManager;
class store_item_controller;

class IngameGui : public LevelHud, public IFighterHud {
    ALLEY_COMPONENT(IngameGui, LevelHud)

public:
    // --- Play ---
    engine::Ref<engine::GameObject> ingame_panel;
    engine::Ref<engine::GameObject> pause_panel;
    engine::Ref<engine::GameObject> help_panel;
    engine::Ref<engine::GameObject> store_panel;
    engine::Ref<engine::GameObject> controls;
    std::vector<engine::Ref<engine::GameObject>> UI_Buttons_Game;
    engine::Ref<engine::GameObject> Hit_Button;
    engine::Ref<engine::GameObject> dEFEND_bTN;
    // "OtherCamera" in scene files; the C++ name leaves OtherCamera() to the fighter's view.
    engine::Ref<engine::GameObject> otherCamera;
    engine::Ref<engine::GameObject> vocals_sound;
    engine::Ref<engine::GameObject> Joy_Stick;
    engine::Ref<engine::GameObject> Joy_stick;
    engine::Ref<engine::GameObject> Joy_stick_handle;
    // The stick's ring, carrying the stick component: enemies free it after a grab.
    engine::Ref<engine::GameObject> JoyStick_Obj_Outer;
    engine::Ref<engine::GameObject> reload_btn;
    engine::Ref<engine::Text> bullets;
    engine::Ref<engine::GameObject> intant_power_go;
    engine::Ref<engine::Text> power_count;
    engine::Ref<engine::Text> medi_kit_count;
    engine::Ref<engine::Text> Butt_Kick_Text;
    int total_power_packs = 0;
    int total_medic_packs = 0;
    int total_Butt_Kicks = 0;
    float time_remain = 0.0f;  // seconds of play, written by the level clock
    engine::Ref<engine::Text> time_remain_text;
    float time_taken_to_com_level = 0.0f;
    bool game_ended_bool = false;
    int level_no = 1;
    int total_coins = 0;
    engine::Ref<engine::GameObject> ads_obj;
    engine::Ref<store_item_controller> store_controller;
    engine::Ref<GameManager> game_manager_script;
    engine::Ref<engine::Image> Hurricane_Refresh_Content;
    bool is_Waiting_For_Hurricane = false;
    bool once_Hurricane = false;
    float waitTime_For_Hurricane = 7.0f;
    engine::Ref<engine::Image> Sword_Refresh_Content;
    bool is_Waiting_For_Sword = false;
    bool once_Sword = false;
    float waitTime_For_Sword = 12.0f;
    bool isMusicMute = false;
    bool isSoundMute = false;
    engine::Ref<engine::GameObject> BossHealthBar;
    engine::Ref<engine::Image> boss_image_bar_to_fill;

    // --- Results ---
    engine::Ref<engine::GameObject> level_success_panel;
    engine::Ref<engine::GameObject> level_fail_panel;
    engine::Ref<engine::Text> game_end_total_coins;
    engine::Ref<engine::Text> game_end_total_time;
    engine::Ref<engine::Text> game_end_enemies_killed;
    engine::Ref<engine::GameObject> doubled_panel;
    engine::Ref<engine::Text> double_coins_text;
    engine::Ref<engine::GameObject> share_us_panel;
    engine::Ref<engine::GameObject> share_added_coins;
    engine::Ref<engine::GameObject> rate_us_check_panel;
    engine::Ref<engine::GameObject> rate_us_panel;
    engine::Ref<engine::Text> rank_number;
    engine::Ref<engine::GameObject> rank_reward_show_panel;
    engine::Ref<engine::GameObject> loading_panel;
    bool game_status = false;
    int enemies_killed = 0;
    int level_coins = 0;

    // Stores the advert object and resets the clock.
    void Awake() override;
    // Reads the selection, the coin balance and the mute flags; finds its helpers by tag.
    void Start() override;
    // Runs the two cool-down overlays on scaled time.
    void Update() override;

    // --- Play (bound to HUD controls or called by other components) ---
    void game_pause();
    void resume_pressed();
    void open_help_panel();
    void resume_help();
    void medic_presssed();
    void intant_power_btn_pressed();
    void Refresh_Hurricane();
    void Refresh_Sword();
    void music_clicked(engine::GameObject* button_clicked);
    void sound_clicked(engine::GameObject* sound_btnClicked);
    void back_of_store_ingame();
    void DeactiveIngamePanel();
    void setActiveIngamePanel();
    void make_controls_false();
    void Make_Ui_Buttons_True() override;
    void Remove_Ui_Buttons();
    // From the item controller whenever its counts change.
    void set_items_gui_values(int power_value, int medic_pack_value, int butt_Kick) override;
    // The level clock's every frame of play: writes time_remain and shows it.
    void ShowPlayTime(float seconds) override {
        time_remain = seconds;
        update_time_gui();
    }
    void update_time_gui();
    engine::GameObject* StickRing() const override { return JoyStick_Obj_Outer.get(); }
    void display_bullets(int i);
    void reload_btn_active();
    void reload_btn_pressed();
    void ShowBossHealthBar();
    void UpdateBossHealthBar(float percentage);
    void HideOnDestroy();

    // --- Adverts ---
    void Show_Banner();
    void Hide_Banner();
    void show_ad_without_date_checker(const std::string& ad_is);
    void show_ad_with_date_checker(const std::string& ad_is);

    // --- Results ---
    // The outcome from the match record: true = won.
    void game_ended(bool status);
    void calculate_scores();
    // Promotes the rank by at most one step and stores the rank bar's fill: part of the
    // result, so saved in its frame, together with the coins and the unlock.
    void SaveRank();
    // Shows the rank the player now holds, once the success panel has opened.
    engine::Routine check_for_rank();
    void oprn_rate_check();
    void yes_or_no(int temp);
    void check_is_heyzap_avail();
    void rate_us_pressed();
    void rate_us_clossed();
    void simple_rate_us();
    // From the rewarded-video handler once a double-coins video was watched to the end.
    void reward_video_add_coins();
    void ok_pressed_doubled();
    void share_game();
    void share_close_btn();
    void ok_pressed_share_added_coins();
    void next_btn_pressed();
    void restart_btn_pressed();
    void home_btn_pressed();
    void more_game_pressed();
    void fb_link();
    void rank_reward_show_back();

    // The clock display for t seconds: the whole seconds split into minutes and seconds,
    // two digits each.
    static std::string ClockText(float t);
    // The result screen's play time, written as the clock writes it.
    static std::string ResultTimeText(float t);

    // --- What the player's fighter needs from the HUD ---
    engine::GameObject* StorePanel() const override { return store_panel.get(); }
    engine::GameObject* OtherCamera() const override { return otherCamera.get(); }
    engine::GameObject* HitButton() const override { return Hit_Button.get(); }
    engine::GameObject* DefendButton() const override { return dEFEND_bTN.get(); }
    void ConsumePowerStrike() override;

private:
    // One cool-down overlay's frame step.
    void StepCoolDown(engine::Image* overlay, bool& waiting, bool& handled, float waitTime);
    void StartCoolDown(engine::Image* overlay, bool& waiting, bool& handled, const char* powerTag);
    void SetJoystickUsable(bool usable) const;
    void SetStickTouchable(bool touchable) const;
    void OpenStore();
    void LeaveTo(const char* message, bool withSceneName);
    static void PlayClick();
};
