/*
 * Runs the level's HUD: panels, clock, consumables, power cool-downs, sound toggles, ammunition
 * and boss displays. Buttons and messages come in through the method names registered in Describe.
 * Panels are opened by switching their objects on, so their active state is itself the record of
 * what is open, which resume_help reads back. Pause and help share the global time scale. Powers
 * work in two stages: a Refresh method starts the cool-down and Update steps it to its end. Awake
 * clears the match values before Start fetches the saved ones.
 */
#include "game/match/IngameGui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/HealthSystem.h"
#include "game/progression/AdPlacement.h"
#include "game/match/GameManager.h"
#include "game/match/InstantPowerStrike.h"
#include "game/match/Joy_Stick_Handler.h"
#include "game/progression/SavedValues.h"
#include "game/progression/game_data.h"
#include "game/progression/SoundToggle.h"
#include "game/progression/store_item_controller.h"

using engine::GameObject;
using engine::PlayerPrefs;

ALLEY_TYPE(IngameGui)
void IngameGui::Describe(engine::Schema<IngameGui>& s) {
    using G = IngameGui;
    // Each name is the key for its member and need not match it: "OtherCamera" stands for
    // otherCamera. Joy_Stick and Joy_stick are two fields that differ in one letter's case: the
    // first is searched for the Joy_Stick_Handler, the second for an Image whose touch is
    // switched.
    s.field("ingame_panel", &G::ingame_panel)
        .field("pause_panel", &G::pause_panel)
        .field("help_panel", &G::help_panel)
        .field("store_panel", &G::store_panel)
        .field("controls", &G::controls)
        .field("UI_Buttons_Game", &G::UI_Buttons_Game)
        .field("Hit_Button", &G::Hit_Button)
        .field("dEFEND_bTN", &G::dEFEND_bTN)
        .field("OtherCamera", &G::otherCamera)
        .field("vocals_sound", &G::vocals_sound)
        .field("Joy_Stick", &G::Joy_Stick)
        .field("Joy_stick", &G::Joy_stick)
        .field("JoyStick_Obj_Outer", &G::JoyStick_Obj_Outer)
        .field("Joy_stick_handle", &G::Joy_stick_handle)
        .field("reload_btn", &G::reload_btn)
        .field("bullets", &G::bullets)
        .field("intant_power_go", &G::intant_power_go)
        .field("power_count", &G::power_count)
        .field("medi_kit_count", &G::medi_kit_count)
        .field("Butt_Kick_Text", &G::Butt_Kick_Text)
        .field("total_power_packs", &G::total_power_packs, engine::NumberRange::AtLeast(0))
        .field("total_medic_packs", &G::total_medic_packs, engine::NumberRange::AtLeast(0))
        .field("total_Butt_Kicks", &G::total_Butt_Kicks, engine::NumberRange::AtLeast(0))
        .field("time_remain", &G::time_remain, engine::NumberRange::AtLeast(0))
        .field("time_remain_text", &G::time_remain_text)
        .field("time_taken_to_com_level", &G::time_taken_to_com_level, engine::NumberRange::AtLeast(0))
        .field("game_ended_bool", &G::game_ended_bool)
        .field("level_no", &G::level_no, engine::NumberRange::AtLeast(0))
        .field("total_coins", &G::total_coins, engine::NumberRange::AtLeast(0))
        .field("ads_obj", &G::ads_obj)
        .field("store_controller", &G::store_controller)
        .field("game_manager_script", &G::game_manager_script)
        .field("Hurricane_Refresh_Content", &G::Hurricane_Refresh_Content)
        .field("is_Waiting_For_Hurricane", &G::is_Waiting_For_Hurricane)
        .field("once_Hurricane", &G::once_Hurricane)
        .field("waitTime_For_Hurricane", &G::waitTime_For_Hurricane, engine::NumberRange::AtLeast(0))
        .field("Sword_Refresh_Content", &G::Sword_Refresh_Content)
        .field("is_Waiting_For_Sword", &G::is_Waiting_For_Sword)
        .field("once_Sword", &G::once_Sword)
        .field("waitTime_For_Sword", &G::waitTime_For_Sword, engine::NumberRange::AtLeast(0))
        .field("isMusicMute", &G::isMusicMute)
        .field("isSoundMute", &G::isSoundMute)
        .field("BossHealthBar", &G::BossHealthBar)
        .field("boss_image_bar_to_fill", &G::boss_image_bar_to_fill)
        .field("level_success_panel", &G::level_success_panel)
        .field("level_fail_panel", &G::level_fail_panel)
        .field("game_end_total_coins", &G::game_end_total_coins)
        .field("game_end_total_time", &G::game_end_total_time)
        .field("game_end_enemies_killed", &G::game_end_enemies_killed)
        .field("doubled_panel", &G::doubled_panel)
        .field("double_coins_text", &G::double_coins_text)
        .field("share_us_panel", &G::share_us_panel)
        .field("share_added_coins", &G::share_added_coins)
        .field("rate_us_check_panel", &G::rate_us_check_panel)
        .field("rate_us_panel", &G::rate_us_panel)
        .field("rank_number", &G::rank_number)
        .field("rank_reward_show_panel", &G::rank_reward_show_panel)
        .field("loading_panel", &G::loading_panel)
        .field("game_status", &G::game_status)
        .field("enemies_killed", &G::enemies_killed, engine::NumberRange::AtLeast(0))
        .field("level_coins", &G::level_coins, engine::NumberRange::AtLeast(0));

    // Methods here can be called by name, so renaming one means changing its callers too:
    // GameManager sends "make_controls_false" and "game_ended", and UpdateBossHealthBar schedules
    // "HideOnDestroy".
    s.method("game_pause", &G::game_pause)
        .method("resume_pressed", &G::resume_pressed)
        .method("open_help_panel", &G::open_help_panel)
        .method("resume_help", &G::resume_help)
        .method("medic_presssed", &G::medic_presssed)
        .method("intant_power_btn_pressed", &G::intant_power_btn_pressed)
        .method("Refresh_Hurricane", &G::Refresh_Hurricane)
        .method("Refresh_Sword", &G::Refresh_Sword)
        .method("music_clicked", &G::music_clicked)
        .method("sound_clicked", &G::sound_clicked)
        .method("back_of_store_ingame", &G::back_of_store_ingame)
        .method("DeactiveIngamePanel", &G::DeactiveIngamePanel)
        .method("setActiveIngamePanel", &G::setActiveIngamePanel)
        .method("make_controls_false", &G::make_controls_false)
        .method("Make_Ui_Buttons_True", &G::Make_Ui_Buttons_True)
        .method("Remove_Ui_Buttons", &G::Remove_Ui_Buttons)
        .method("update_time_gui", &G::update_time_gui)
        .method("display_bullets", &G::display_bullets)
        .method("reload_btn_active", &G::reload_btn_active)
        .method("reload_btn_pressed", &G::reload_btn_pressed)
        .method("ShowBossHealthBar", &G::ShowBossHealthBar)
        .method("UpdateBossHealthBar", &G::UpdateBossHealthBar)
        .method("HideOnDestroy", &G::HideOnDestroy)
        .method("Show_Banner", &G::Show_Banner)
        .method("Hide_Banner", &G::Hide_Banner)
        .method("show_ad_without_date_checker", &G::show_ad_without_date_checker)
        .method("show_ad_with_date_checker", &G::show_ad_with_date_checker)
        .method("game_ended", &G::game_ended)
        .method("calculate_scores", &G::calculate_scores)
        .method("oprn_rate_check", &G::oprn_rate_check)
        .method("yes_or_no", &G::yes_or_no)
        .method("check_is_heyzap_avail", &G::check_is_heyzap_avail)
        .method("rate_us_pressed", &G::rate_us_pressed)
        .method("rate_us_clossed", &G::rate_us_clossed)
        .method("simple_rate_us", &G::simple_rate_us)
        .method("reward_video_add_coins", &G::reward_video_add_coins)
        .method("ok_pressed_doubled", &G::ok_pressed_doubled)
        .method("share_game", &G::share_game)
        .method("share_close_btn", &G::share_close_btn)
        .method("ok_pressed_share_added_coins", &G::ok_pressed_share_added_coins)
        .method("next_btn_pressed", &G::next_btn_pressed)
        .method("restart_btn_pressed", &G::restart_btn_pressed)
        .method("home_btn_pressed", &G::home_btn_pressed)
        .method("more_game_pressed", &G::more_game_pressed)
        .method("fb_link", &G::fb_link)
        .method("rank_reward_show_back", &G::rank_reward_show_back);
}

namespace {

constexpr int kMedicKitHealth = 30;

// An unset reference is skipped, so a HUD lacking one of these objects needs no special case in
// the callers.
void Show(const engine::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, int value) {
    if (engine::Text* t = label.get()) t->text = std::to_string(value);
}

}  // namespace

// The click sound lives on the main camera; a scene without one stays silent.
void IngameGui::PlayClick() {
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) camera->SendMessage("Click");
}

// --- Lifecycle -----------------------------------------------------------------------------

void IngameGui::Awake() {
    ads_obj = GameObject::FindWithTag("ads_obj");
    game_ended_bool = false;
    time_taken_to_com_level = 0.0f;
    // Starts at 0 and is copied by update_time_gui as the time taken, so it serves as elapsed time
    // despite its name.
    time_remain = 0.0f;
}

void IngameGui::Start() {
    saved::DefaultInt("next_btn_counter", 0);
    GameObject* gui = GameObject::FindWithTag("ingamegui");
    game_manager_script = gui ? gui->GetComponent<GameManager>() : nullptr;
    GameObject* items = GameObject::FindWithTag("store_item_controller");
    store_controller = items ? items->GetComponent<store_item_controller>() : nullptr;
    if (!store_controller) engine::Log::Info("No store_item_controller found for the HUD");
    level_no = game_data::Instance()->level_no;
    game_ended_bool = false;
    total_coins = PlayerPrefs::GetInt("total_coins");
    // Saved as text: only "yes" means muted, and every other value reads as sound on.
    isMusicMute = PlayerPrefs::GetString("Music") == "yes";
    isSoundMute = PlayerPrefs::GetString("Sound") == "yes";
}

void IngameGui::Update() {
    // The two powers share one step routine and differ only in the state passed in, so they cool
    // down independently.
    StepCoolDown(Hurricane_Refresh_Content.get(), is_Waiting_For_Hurricane, once_Hurricane, waitTime_For_Hurricane);
    StepCoolDown(Sword_Refresh_Content.get(), is_Waiting_For_Sword, once_Sword, waitTime_For_Sword);
}

// --- Clock ---------------------------------------------------------------------------------

// Whole seconds first, then split: rounding the seconds apart from the minutes showed 00:60.
std::string IngameGui::ClockText(float t) {
    // Negative times show as 00:00. 125.9 becomes 125 whole seconds, then 125 / 60 = 2 and 125 %
    // 60 = 5, giving 02:05. Minutes are not wrapped into hours, so 3600 gives 60:00.
    const long long whole = static_cast<long long>(std::floor(std::max(t, 0.0f)));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", whole / 60, whole % 60);
    return buffer;
}

std::string IngameGui::ResultTimeText(float t) { return ClockText(t); }

void IngameGui::update_time_gui() {
    // Once the match is over the label and the time taken stay frozen, so a late call cannot
    // change the result.
    if (game_ended_bool) return;
    if (engine::Text* label = time_remain_text.get()) label->text = ClockText(time_remain);
    time_taken_to_com_level = time_remain;
}

// --- Pause, help, store ----------------------------------------------------------------------

void IngameGui::game_pause() {
    // The banner, joystick, vocals, time scale and panel each have their counterpart in
    // resume_pressed. A new step needs adding in both, or it would outlast the pause.
    Show_Banner();
    show_ad_without_date_checker("");
    SetJoystickUsable(false);
    Show(vocals_sound, false);
    engine::Time::SetTimeScale(0.0f);
    Show(pause_panel, true);
}

void IngameGui::resume_pressed() {
    Hide_Banner();
    Show(vocals_sound, true);
    // Goes back to normal speed, not to whatever scale was set before the pause.
    engine::Time::SetTimeScale(1.0f);
    Show(pause_panel, false);
    SetJoystickUsable(true);
}

void IngameGui::open_help_panel() {
    // The pause panel is left as it is, which is how resume_help can tell where help was opened
    // from.
    engine::Time::SetTimeScale(0.0f);
    Show(help_panel, true);
}

// Help opens from the pause panel as well as from play: closing it goes back to where the
// player was, so a paused game stays paused under its panel.
void IngameGui::resume_help() {
    Show(help_panel, false);
    const GameObject* paused = pause_panel.get();
    // The panel's own flag is asked, so a hidden parent does not matter; with no pause panel set,
    // time runs on.
    if (!paused || !paused->activeSelf()) engine::Time::SetTimeScale(1.0f);
}

// Used when a consumable has run out. Neither this nor back_of_store_ingame changes the time
// scale, so a game that was frozen before stays so.
void IngameGui::OpenStore() {
    Show(vocals_sound, false);
    Show(store_panel, true);
}

void IngameGui::back_of_store_ingame() {
    Show(vocals_sound, true);
    Show(store_panel, false);
}

void IngameGui::DeactiveIngamePanel() { Show(ingame_panel, false); }
void IngameGui::setActiveIngamePanel() { Show(ingame_panel, true); }
void IngameGui::make_controls_false() { Show(controls, false); }

void IngameGui::Make_Ui_Buttons_True() {
    for (const engine::Ref<GameObject>& button : UI_Buttons_Game) Show(button, true);
}

void IngameGui::Remove_Ui_Buttons() {
    for (const engine::Ref<GameObject>& button : UI_Buttons_Game) Show(button, false);
}

void IngameGui::SetJoystickUsable(bool usable) const {
    // Only a flag on the handler changes; the stick object itself stays active.
    GameObject* root = Joy_Stick.get();
    if (auto* handler = root ? root->GetComponent<Joy_Stick_Handler>() : nullptr) handler->Can_Use_Joystick = usable;
}

// --- Consumables ---------------------------------------------------------------------------

void IngameGui::medic_presssed() {
    // The saved count decides, not total_medic_packs, which is only what the HUD was last told.
    if (PlayerPrefs::GetInt("Player_Medic") < 1) {
        OpenStore();
        return;
    }
    if (store_item_controller* items = store_controller.get()) items->use_medic_kit();
    GameObject* player = GameObject::FindWithTag("Player");
    if (auto* health = player ? player->GetComponent<HealthSystem>() : nullptr) health->AddHealth(kMedicKitHealth);
}

void IngameGui::intant_power_btn_pressed() {
    if (PlayerPrefs::GetInt("Intant_Power_Kill") < 1) {
        OpenStore();
        return;
    }
    GameObject* effect = intant_power_go.get();
    // A paid power is kept for when it hits someone.
    const auto* strike = effect ? effect->GetComponent<InstantPowerStrike>() : nullptr;
    // This has to stay ahead of ConsumePowerStrike, or a strike that cannot land would still be
    // used up. An effect without an InstantPowerStrike is not held back.
    if (strike && !strike->CanStrike()) return;
    ConsumePowerStrike();
    if (effect) effect->SendMessage("StartCurrent");
}

void IngameGui::ConsumePowerStrike() {
    if (store_item_controller* items = store_controller.get()) items->consume_power_strike();
}

void IngameGui::set_items_gui_values(int power_value, int medic_pack_value, int butt_Kick) {
    // Fields and labels are set together so that they agree; nothing is written to PlayerPrefs
    // here.
    total_power_packs = power_value;
    total_medic_packs = medic_pack_value;
    total_Butt_Kicks = butt_Kick;
    SetText(power_count, power_value);
    SetText(medi_kit_count, medic_pack_value);
    SetText(Butt_Kick_Text, butt_Kick);
}

// --- Cool-down power buttons ---------------------------------------------------------------

void IngameGui::Refresh_Hurricane() {
    StartCoolDown(Hurricane_Refresh_Content.get(), is_Waiting_For_Hurricane, once_Hurricane, "Time_Controller");
}

void IngameGui::Refresh_Sword() {
    StartCoolDown(Sword_Refresh_Content.get(), is_Waiting_For_Sword, once_Sword, "Time_Controller_sword");
}

// Covers the button, sets the power off and arms StepCoolDown. waiting and handled refer to the
// calling power's own flags: waiting lets the fill drain, and handled set to false lets the end be
// noticed. The power is found by tag at each use, and a missing one just skips the message.
void IngameGui::StartCoolDown(engine::Image* overlay, bool& waiting, bool& handled, const char* powerTag) {
    if (overlay) {
        // With raycastTarget on, the overlay catches the pointer until the wait is over.
        overlay->raycastTarget = true;
        overlay->SetFillAmount(1.0f);
    }
    if (GameObject* power = GameObject::FindWithTag(powerTag)) power->SendMessage("Start_Work");
    waiting = true;
    handled = false;
    if (overlay) overlay->color.a = 0.5f;
}

void IngameGui::StepCoolDown(engine::Image* overlay, bool& waiting, bool& handled, float waitTime) {
    if (!overlay) return;
    // The fill loses the frame's share of the wait: with waitTime 10 and frames of 0.02 s that is
    // 0.002 a frame, so about 500 frames. This is game time, so the drain stops while the scale is
    // 0.
    if (waiting) overlay->SetFillAmount(overlay->fillAmount() - engine::Time::deltaTime() / waitTime);
    // handled makes the clean-up run once per cool-down; without it an overlay at rest would be
    // cleared again every frame. It also runs for an overlay that starts out empty with handled
    // still false.
    if (overlay->fillAmount() == 0.0f && !handled) {
        waiting = false;
        handled = true;
        overlay->color.a = 0.0f;
        overlay->raycastTarget = false;
    }
}

// --- Toggles -------------------------------------------------------------------------------

void IngameGui::music_clicked(GameObject* button_clicked) {
    PlayClick();
    // The key matches the one Start reads isMusicMute from, so the flag and the saved choice
    // concern the same setting.
    FlipSoundToggle(isMusicMute, "Music", button_clicked, "sprite_swap");
}

void IngameGui::sound_clicked(GameObject* sound_btnClicked) {
    FlipSoundToggle(isSoundMute, "Sound", sound_btnClicked, "sprite_swap2");
}

// --- Gun HUD and boss bar ------------------------------------------------------------------

void IngameGui::SetStickTouchable(bool touchable) const {
    // Touch is cut on the images alone, so the stick stays drawn. A missing object or one without
    // an Image is passed over.
    for (const engine::Ref<GameObject>& part : {Joy_stick, Joy_stick_handle}) {
        GameObject* o = part.get();
        if (auto* image = o ? o->GetComponent<engine::Image>() : nullptr) image->raycastTarget = touchable;
    }
}

void IngameGui::display_bullets(int i) {
    SetText(bullets, i);
    // A new count while the reload button is on screen gives the stick its touch back, undoing
    // reload_btn_active and reload_btn_pressed. With the button hidden the stick is left as it is.
    if (reload_btn && reload_btn->activeInHierarchy()) SetStickTouchable(true);
}

void IngameGui::reload_btn_active() { SetStickTouchable(false); }
void IngameGui::reload_btn_pressed() { SetStickTouchable(false); }

void IngameGui::ShowBossHealthBar() { Show(BossHealthBar, true); }

void IngameGui::UpdateBossHealthBar(float percentage) {
    // percentage is passed on as a fill amount, where 1 is full, as in StartCoolDown: 0.25 fills a
    // quarter.
    if (engine::Image* fill = boss_image_bar_to_fill.get()) fill->SetFillAmount(percentage);
    // Only an exact 0 hides the bar, and 2 seconds later, so the empty bar can be seen. The method
    // is called by name, so the text must match the one in Describe.
    if (percentage == 0.0f) engine::Invoke(*this, "HideOnDestroy", 2.0f);
}

void IngameGui::HideOnDestroy() { Show(BossHealthBar, false); }

// --- Adverts -------------------------------------------------------------------------------

void IngameGui::Show_Banner() { AdPlacement::Show_Banner(); }
// These calls go on unchanged to AdPlacement; as members they can be registered in Describe and so
// be called by name on the HUD.
void IngameGui::Hide_Banner() { AdPlacement::Hide_Banner(); }
void IngameGui::show_ad_without_date_checker(const std::string& ad_is) { AdPlacement::show_ad_without_date_checker(ad_is); }
void IngameGui::show_ad_with_date_checker(const std::string& ad_is) { AdPlacement::show_ad_with_date_checker(ad_is); }
