/*
 * Keeps a button's label, pictures and click target in line with one saved flag. Start, OnEnable
 * and outside callers all go through Do_Rate_Us_Things, which can be repeated freely because it
 * replaces its own click listener.
 */
#include "game/progression/rate_us_check.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/progression/links.h"

ALLEY_TYPE(rate_us_check)
void rate_us_check::Describe(engine::Schema<rate_us_check>& s) {
    s.field("text", &rate_us_check::text)
        .field("icon", &rate_us_check::icon)
        .field("SecondIcon", &rate_us_check::SecondIcon)
        .field("more_Games", &rate_us_check::more_Games)
        .field("SecondIconMoreGames", &rate_us_check::SecondIconMoreGames)
        .method("Do_Rate_Us_Things", &rate_us_check::Do_Rate_Us_Things);
}

void rate_us_check::Start() { Do_Rate_Us_Things(); }
void rate_us_check::OnEnable() { Do_Rate_Us_Things(); }

void rate_us_check::OnDestroy() {
    // The listener is registered under this component, so it is taken off the button when the
    // component goes.
    if (engine::Button* button = GetComponent<engine::Button>()) button->onClick.RemoveListener(this);
}

void rate_us_check::Do_Rate_Us_Things() {
    // A label found here is kept, so the search is not repeated while the reference holds.
    if (!text) text = gameObject().GetComponentInChildren<engine::Text>(true);
    const bool rate = engine::PlayerPrefs::GetInt("yes_no_rate_us") != 0;
    if (engine::Text* label = text.get()) label->text = Language_Changer_Manager::Translate(rate ? "RATE US" : "MORE GAMES");
    if (!rate) {
        if (engine::Image* first = icon.get(); first && more_Games) first->sprite = more_Games;
        if (engine::Image* second = SecondIcon.get(); second && SecondIconMoreGames) second->sprite = SecondIconMoreGames;
    }
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) return;
    // This method runs many times; without the removal the listeners would pile up and one click
    // would open several pages.
    button->onClick.RemoveListener(this);
    button->onClick.AddListener(this, [] {
        // Read again at the click, so the page follows the current answer even if it changed after
        // the label was drawn.
        const bool stillRate = engine::PlayerPrefs::GetInt("yes_no_rate_us") != 0;
        engine::UrlOpener::Open(stillRate ? links::rate_us_link() : links::more_games_link());
    });
}
