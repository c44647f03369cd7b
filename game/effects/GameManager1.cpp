/*
 * Loads both saved volumes into the class-wide statics on wake, so the instance that wakes last
 * sets them for everyone.
 */
#include "game/effects/GameManager1.h"

#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/SavedValues.h"

ALLEY_TYPE(GameManager1)
void GameManager1::Describe(engine::Schema<GameManager1>& s) { s.field("value", &GameManager1::value); }

namespace {
constexpr float kDefaultVolume = 0.5f;

float SavedVolume(const char* key) {
    saved::DefaultFloat(key, kDefaultVolume);
    return engine::PlayerPrefs::GetFloat(key, kDefaultVolume);
}
}  // namespace

void GameManager1::Awake() {
    music_volume = SavedVolume("music_value");
    // A copy taken on wake: later changes to music_volume do not reach it.
    value = music_volume;
    sound_volume = SavedVolume("sound_value");
}
