/*
 * Holds the notice for a mode that cannot be played and leads back to the menu. Awake hides the
 * panel when the mode is playable; otherwise Update adds up real time and calls go_home, which a
 * tap may call sooner. Both ways share wentHome_, so the exit runs once.
 */
#include "game/match/UnplayableModePanel.h"

#include <string>

#include "engine/core/Schema.h"
#include "engine/time/Time.h"
#include "game/match/ArenaStarter.h"
#include "game/progression/game_data.h"
#include "game/progression/main_menu_1.h"

ALLEY_TYPE(UnplayableModePanel)

void UnplayableModePanel::Describe(engine::Schema<UnplayableModePanel>& s) {
    s.field("loading_panel", &UnplayableModePanel::loading_panel)
        .field("secondsShown", &UnplayableModePanel::secondsShown);
    s.method("go_home", &UnplayableModePanel::go_home);
}

bool UnplayableModePanel::ModePlayable() {
    return game_data::InMode(GameMode::StreetFight) || ArenaStarter::ForMode(game_data::Instance()->ModeNo);
}

void UnplayableModePanel::Awake() {
    if (ModePlayable()) gameObject().SetActive(false);
}

void UnplayableModePanel::Update() {
    if (wentHome_) return;
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (shownFor_ >= secondsShown) go_home();
}

void UnplayableModePanel::go_home() {
    if (wentHome_) return;
    wentHome_ = true;
    main_menu_1::coming_from_inner_scene = false;
    // The level start sets the time scale to 0, so it goes back to 1 before the menu loads.
    engine::Time::SetTimeScale(1.0f);
    engine::GameObject* loading = loading_panel.get();
    if (!loading) return;
    loading->SetActive(true);
    loading->SendMessage("start_loading", engine::Value(std::string("main_menu")));
}
