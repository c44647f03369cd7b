/*
 * The caller's flag changes in place and is saved before the button, which may be null, hears of
 * it.
 */
#include "game/progression/SoundToggle.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

void FlipSoundToggle(bool& muted, const char* key, engine::GameObject* button, const char* pictureMessage) {
    muted = !muted;
    engine::PlayerPrefs::SetString(key, muted ? "yes" : "no");
    if (button) button->SendMessage(pictureMessage);
}
