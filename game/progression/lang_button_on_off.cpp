/*
 * Switches its own button off at start when the saved country is Pakistan, unless
 * preloadingscene::ignore_country lifts the rule; otherwise the button stays as it was.
 */
#include "game/progression/lang_button_on_off.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/preloadingscene.h"

ALLEY_TYPE(lang_button_on_off)

void lang_button_on_off::Describe(engine::Schema<lang_button_on_off>&) {}

void lang_button_on_off::Start() {
    if (engine::PlayerPrefs::GetString("which_country") == "Pakistan" && !preloadingscene::ignore_country) {
        gameObject().SetActive(false);
    }
}
