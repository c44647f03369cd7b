/*
 * Boots the game. Awake picks the starting coins and the country switch by the kind of build, and
 * Start uses them to write the saved defaults and to begin a held load of the menu scene. Control
 * then waits for yes_consent or goes straight to consent_taken, which starts the ad layer and
 * raises the loading panel. menuLoad_ links Start to now_start, the call that lets the scene
 * change.
 */
#include "game/progression/preloadingscene.h"

#include "engine/core/Schema.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Application.h"
#include "game/progression/SavedValues.h"
#include "game/progression/read_date.h"
#include "game/progression/show_values.h"

namespace {
constexpr const char* kMenuScene = "main_menu";
constexpr int kDevelopmentCoins = 999999;
constexpr int kDevelopmentFewCoins = 20;
// A release year long gone, so a development build sees every date-checked advert.
constexpr int kDevelopmentReleaseYear = 2010;
}  // namespace

ALLEY_TYPE(preloadingscene)
void preloadingscene::Describe(engine::Schema<preloadingscene>& s) {
    s.field("can_show_direct_rate_us", &preloadingscene::can_show_direct_rate_us);
    s.field("can_ignour_country", &preloadingscene::can_ignour_country);
    s.field("doNotIncreaseCoins", &preloadingscene::doNotIncreaseCoins);
    s.field("doNotAlterDateChecker", &preloadingscene::doNotAlterDateChecker);
    s.field("ads_obj", &preloadingscene::ads_obj);
    s.field("loading_panel", &preloadingscene::loading_panel);
    s.field("dialog", &preloadingscene::dialog);
    s.field("date_checker", &preloadingscene::date_checker);
    s.field("default_coins", &preloadingscene::default_coins);
    s.method("yes_consent", &preloadingscene::yes_consent);
    s.method("consent_taken", &preloadingscene::consent_taken);
    s.method("start_loading", &preloadingscene::start_loading);
    s.method("now_start", &preloadingscene::now_start);
}

void preloadingscene::Awake() {
    // Both branches assign default_coins and can_ignour_country, so values set for them in the
    // scene do not survive Awake.
    if (engine::Application::isDevelopmentBuild()) {
        if (!doNotAlterDateChecker) {
            if (read_date* check = date_checker ? date_checker->GetComponent<read_date>() : nullptr) {
                check->expected_year = kDevelopmentReleaseYear;
                // The checker's own Awake may already have compared today with the old year, so
                // the check is run again.
                check->Check_For_Release();
            }
        }
        can_ignour_country = true;
        default_coins = doNotIncreaseCoins ? kDevelopmentFewCoins : kDevelopmentCoins;
    } else {
        can_ignour_country = false;
        default_coins = 10;
    }
}

void preloadingscene::WriteBootDefaults(int coins, bool directRateUs) {
    using saved::DefaultFloat;
    using saved::DefaultInt;
    DefaultInt("level_start_count", 1);
    DefaultInt("consent", -1);
    saved::DefaultString("which_country", "");
    DefaultFloat("fake_loading_time_factor", 6.0f);
    DefaultInt("total_coins", coins);
    DefaultFloat("level_end_total_fps", 30.0f);
    DefaultFloat("sen_value", 0.5f);
    DefaultInt("air_strike_count", 1);
    DefaultInt("medic_pack_count", 2);
    // Both values are non-zero, which rate_us_check reads as still offering the rating; a saved 0
    // turns its button to more games.
    DefaultInt("yes_no_rate_us", directRateUs ? 1 : -1);
    // The class-wide volumes already hold 0.5 until something reads the saved ones, and
    // boot is the first scene of a run, so the defaults below need not reach them.
    DefaultFloat("sound_value", 0.5f);
    DefaultFloat("music_value", 0.5f);
    DefaultFloat("sound_volume", 0.5f);
    DefaultInt("grenade_count", 2);
    DefaultInt("tut", 0);
    DefaultInt("rate_us_pressed", 0);
}

void preloadingscene::Start() {
    // Copied to the class-wide flag, which code can read without this component and after its
    // scene is gone.
    ignore_country = can_ignour_country;
    WriteBootDefaults(default_coins, can_show_direct_rate_us);
    // Labels may have drawn before the defaults were written, so each one found reads its count
    // again.
    for (show_values* label : engine::World::Current().FindObjectsOfType<show_values>()) label->show();
    menuLoad_ = engine::World::Current().scenes().LoadSceneAsync(kMenuScene);
    // Without this the menu could replace the boot scene as soon as it had loaded, even with the
    // consent question still open.
    menuLoad_->allowSceneActivation = false;
    if (!engine::AdMediator::Instance().ConsentWasSet()) {
        if (engine::GameObject* question = dialog.get()) {
            question->SetActive(true);
            // Boot pauses here with the question showing; yes_consent picks the sequence up again.
            return;
        }
    }
    if (engine::GameObject* question = dialog.get()) question->SetActive(false);
    consent_taken();
}

// The answer is handed over before consent_taken initialises the ad layer, so it is already set
// when that layer starts.
void preloadingscene::yes_consent(bool temp) {
    engine::AdMediator::Instance().SetUserConsent(temp);
    if (engine::GameObject* question = dialog.get()) question->SetActive(false);
    consent_taken();
}

void preloadingscene::consent_taken() {
    engine::AdMediator::Instance().Initialize();
    start_loading();
}

void preloadingscene::start_loading() {
    if (engine::GameObject* panel = loading_panel.get()) panel->SetActive(true);
}

void preloadingscene::now_start() {
    // The pointer is empty until Start has begun the load, so a call before that does nothing.
    if (menuLoad_) menuLoad_->allowSceneActivation = true;
}
