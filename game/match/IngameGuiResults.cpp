// The result side of the HUD: coins, rank points and unlocks when the match ends, the
// success and fail panels with their rate, share and double-coins extras, and the ways
// out of the level.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Name.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Application.h"
#include "engine/services/Share.h"
#include "engine/services/UrlOpener.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/match/GameManager.h"
#include "game/match/IngameGui.h"
#include "game/progression/SavedValues.h"
#include "game/progression/game_data.h"
#include "game/progression/links.h"
#include "game/progression/main_menu_1.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr int kShareBonus = 100;
constexpr float kRankCheckDelay = 0.4f;

// An unset reference is skipped, so a scene that lacks a panel still gets the rest of the result
// sequence.
void Show(const engine::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (engine::Text* t = label.get()) t->text = value;
}

// Calls a named method on every component of the object that has it, whether or not the
// object is active: the success panel is still hidden when its level report is due, and a
// message would not reach it.
void CallByName(GameObject& object, std::string_view method, const engine::Value& arg) {
    const engine::NameId name = engine::InternName(method);
    for (const auto& component : object.components()) {
        if (const engine::MethodInfo* m = component->type().FindMethod(name)) m->call(component.get(), arg);
    }
}

// The points needed to leave rank r: 8, 16, 32 ... for ranks 1, 2, 3 ...
double RankThreshold(int rank) { return std::ldexp(8.0, rank - 1); }

// The rate button, when the scene has one, turns into a more-games button after a "no";
// it is known by type name only.
void RefreshRateButton() {
    const engine::TypeInfo* type = engine::TypeRegistry::Find("rate_us_check");
    if (!type) return;
    const engine::NameId method = engine::InternName("Do_Rate_Us_Things");
    for (const auto& object : engine::World::Current().objects()) {
        // Only the first active object with the component is refreshed; the search ends there even
        // if its type lacks the method.
        if (!object->activeInHierarchy()) continue;
        engine::Component* c = object->GetComponentByType(*type);
        if (!c) continue;
        if (const engine::MethodInfo* m = c->type().FindMethod(method)) m->call(c, {});
        return;
    }
}

}  // namespace

void IngameGui::game_ended(bool status) {
    Show(vocals_sound, false);
    // The outcome must be stored before calculate_scores runs, since that method takes no argument
    // and branches on game_status.
    game_status = status;
    game_ended_bool = true;
    calculate_scores();
}

void IngameGui::calculate_scores() {
    if (PlayerPrefs::GetInt("first_time") == 0) PlayerPrefs::SetInt("first_time", 1);
    Show_Banner();
    show_ad_without_date_checker("");

    // The balance is read again because it is written back below; a stale total_coins would undo
    // coins saved since the last read.
    total_coins = PlayerPrefs::GetInt("total_coins");
    enemies_killed = GameManager::total_enemies_killed;
    const float t = time_remain;
    // One enemy per ten seconds earns the higher bonus: in 60 seconds, 6 enemies give 6 and 5 give
    // 3. With the random 5 to 9 that adds 11 to 15 or 8 to 12 coins.
    const int bonus = static_cast<float>(enemies_killed) >= t / 10.0f ? 6 : 3;
    level_coins = saved::SaturatedSum(level_coins, engine::Random::IntInclusive(5, 9) + bonus);

    game_data* selection = game_data::Instance();
    if (game_status) {
        const int b = selection->get_level_no(selection->ModeNo, game_data::kLevels);
        // Rank points depend on b, the level saved for this mode, not on the level played, and b
        // is read before it is raised below: b = 3 gives 8 points.
        saved::AddInt("rank_value", 2LL * b + 2);
        // A win at or past the saved level counts as progress: a fixed reward replaces the coins
        // summed above, so level 3 pays 35, and the saved level rises by one. Replaying level 3
        // with b at 5 keeps the random amount and unlocks nothing.
        if (level_no >= b) {
            if (b == 9) saved::AddInt("Intant_Power_Kill", 3);
            level_coins = saved::SaturatedSum(5LL * level_no, 20);
            selection->set_level_no(selection->ModeNo, b + 1);
            if (GameObject* panel = level_success_panel.get()) CallByName(*panel, "push_level_complete_data", level_no);
        }
        total_coins = saved::SaturatedSum(total_coins, level_coins);
        PlayerPrefs::SetInt("total_coins", total_coins);
        // SaveRank reads rank_value back from the preferences, so it must follow the addition
        // above; it must also come before check_for_rank, which shows the stored rank.
        SaveRank();

        Show(ingame_panel, false);
        Show(pause_panel, false);
        Show(level_success_panel, true);
        // Nothing else in the level starts the rank check, so the result screen does it
        // as soon as the success panel is up.
        engine::StartCoroutine(*this, check_for_rank(), "check_for_rank");

        SetText(game_end_total_coins, std::to_string(level_coins));
        SetText(game_end_total_time, ResultTimeText(t));
        SetText(game_end_enemies_killed, std::to_string(enemies_killed));
        if (selection->level_no > 2) oprn_rate_check();
    } else {
        PlayerPrefs::SetInt("total_coins", total_coins);
        Show(ingame_panel, false);
        Show(pause_panel, false);
        Show(level_fail_panel, true);
    }
    engine::Time::SetTimeScale(1.0f);
}

void IngameGui::SaveRank() {
    int rank = PlayerPrefs::GetInt("current_rank");
    double threshold = RankThreshold(rank);
    const int points = PlayerPrefs::GetInt("rank_value");
    if (points >= threshold) {
        rank += 1;
        PlayerPrefs::SetInt("current_rank", rank);
        // The threshold is worked out again so the bar is measured against the new rank: 8 points
        // at rank 1 give rank 2 and a threshold of 16.
        threshold = RankThreshold(rank);
    }
    // A win with b = 1 adds 2 * 1 + 2 = 4 points, half of rank 1's threshold of 8. The formula
    // below would give an empty bar there, so a half-full one is stored.
    if (level_no == 1 && points == 4) {
        PlayerPrefs::SetFloat("percentage", 0.5f);
    } else {
        // Each threshold is twice the one before, so half of it is where the current rank began,
        // and the fill is the distance from there. At rank 2, 12 points give (12 - 8) / 8 = 0.5.
        const double half = threshold / 2.0;
        PlayerPrefs::SetFloat("percentage", static_cast<float>(std::abs(points - half) / half));
    }
}

engine::Routine IngameGui::check_for_rank() {
    co_await engine::WaitForSeconds{kRankCheckDelay};
    // The label holds the scene's text until now; a player past rank 1 must see their own.
    SetText(rank_number, std::to_string(PlayerPrefs::GetInt("current_rank")));
}

// --- Rate prompt ---------------------------------------------------------------------------

void IngameGui::oprn_rate_check() {
    // A saved -1 asks the question, 1 goes on to the rate panel's own conditions, and other
    // values, such as the 0 stored for a "no", open nothing.
    const int answer = PlayerPrefs::GetInt("yes_no_rate_us");
    if (answer == -1) {
        Show(rate_us_check_panel, true);
    } else if (answer == 1) {
        check_is_heyzap_avail();
    }
}

void IngameGui::yes_or_no(int temp) {
    if (temp == 1) {
        Show(rate_us_check_panel, false);
        PlayerPrefs::SetInt("yes_no_rate_us", 1);
        check_is_heyzap_avail();
    } else if (temp == 0) {
        Show(rate_us_check_panel, false);
        PlayerPrefs::SetInt("yes_no_rate_us", 0);
        RefreshRateButton();
    }
}

void IngameGui::check_is_heyzap_avail() {
    const int level = game_data::Instance()->level_no;
    // The panel opens at level 1 and at multiples of 4, until rate_us_pressed has been saved.
    // Closing the panel saves nothing, so it can come up again.
    if (PlayerPrefs::GetInt("rate_us_pressed", 0) == 0 && (level == 1 || level % 4 == 0)) {
        Show(rate_us_panel, true);
    } else {
        Show(rate_us_panel, false);
        Show(share_us_panel, false);
    }
}

void IngameGui::rate_us_pressed() {
    PlayerPrefs::SetInt("rate_us_pressed", 1);
    engine::UrlOpener::Open(links::rate_us_link());
    Show(rate_us_panel, false);
}

void IngameGui::rate_us_clossed() { Show(rate_us_panel, false); }
void IngameGui::simple_rate_us() { engine::UrlOpener::Open(links::rate_us_link()); }

// --- Double coins and share ----------------------------------------------------------------

void IngameGui::reward_video_add_coins() {
    // The win has already banked level_coins once, so the undoubled amount is added before
    // doubling: 35 banked plus 35 here, with 70 shown. Doubling first would credit 70 more.
    saved::AddInt("total_coins", level_coins);
    Show(doubled_panel, true);
    level_coins = saved::SaturatedSum(level_coins, level_coins);
    SetText(double_coins_text, std::to_string(level_coins));
    SetText(game_end_total_coins, std::to_string(level_coins));
}

void IngameGui::ok_pressed_doubled() { Show(doubled_panel, false); }

void IngameGui::share_game() {
    PlayerPrefs::SetInt("share_us_propmt", 1);
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        engine::Share::ShareText(links::share_title(), "Real awesome game",
                                 "Try this game as a challenge " + links::rate_us_link());
    }
    saved::AddInt("total_coins", kShareBonus);
    // The bonus also goes into level_coins so that the label includes it: 35 becomes 135.
    level_coins = saved::SaturatedSum(level_coins, kShareBonus);
    SetText(game_end_total_coins, std::to_string(level_coins));
    Show(share_us_panel, false);
    Show(share_added_coins, true);
}

void IngameGui::share_close_btn() { Show(share_us_panel, false); }

void IngameGui::ok_pressed_share_added_coins() {
    Show(share_us_panel, false);
    Show(share_added_coins, false);
}

// --- Leaving the level and other links -----------------------------------------------------

void IngameGui::LeaveTo(const char* message, bool withSceneName) {
    GameObject* loading = loading_panel.get();
    if (!loading) return;
    // The panel is activated before the message is sent, because a message does not reach an
    // inactive object.
    loading->SetActive(true);
    loading->SendMessage(message, withSceneName ? engine::Value(std::string("main_menu")) : engine::Value());
}

void IngameGui::next_btn_pressed() {
    // Next and home both load main_menu and differ in this flag, which is set before loading
    // starts.
    main_menu_1::coming_from_inner_scene = true;
    LeaveTo("start_loading", true);
}

void IngameGui::restart_btn_pressed() { LeaveTo("start_loading_loaded", false); }

void IngameGui::home_btn_pressed() {
    main_menu_1::coming_from_inner_scene = false;
    LeaveTo("start_loading", true);
    engine::Time::SetTimeScale(1.0f);
}

void IngameGui::more_game_pressed() {
    PlayClick();
    engine::UrlOpener::Open(links::more_games_link());
}

void IngameGui::fb_link() { engine::UrlOpener::Open(links::fb_link()); }

void IngameGui::rank_reward_show_back() { Show(rank_reward_show_panel, false); }
