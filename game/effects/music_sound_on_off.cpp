/*
 * Every hook calls Follow, which copies the saved volume to the AudioSource, so the volume is
 * already set before the first Update.
 */
#include "game/effects/music_sound_on_off.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"

ALLEY_TYPE(music_sound_on_off)
void music_sound_on_off::Describe(engine::Schema<music_sound_on_off>& s) {
    s.field("isMusic", &music_sound_on_off::isMusic)
        .field("victory_sound", &music_sound_on_off::victory_sound)
        .method("stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic);
}

void music_sound_on_off::Awake() { Follow(); }
void music_sound_on_off::Start() { Follow(); }
void music_sound_on_off::OnEnable() { Follow(); }
void music_sound_on_off::Update() { Follow(); }

void music_sound_on_off::Follow() {
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) {
        // Reads the saved value, not the statics in GameManager1, so a slider move takes effect
        // once it has been stored.
        source->SetVolume(engine::PlayerPrefs::GetFloat(isMusic ? "music_value" : "sound_value"));
    }
}

void music_sound_on_off::stop_ingame_play_vic() {
    // A sound-effect follower, or one with no clip, ignores the request.
    if (!isMusic || !victory_sound) return;
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(victory_sound);
}
