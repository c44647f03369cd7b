/*
 * Each public method hands its clip and a fixed level to PlayOnce, which decides whether anything
 * is heard. GameManager1::sound_volume is shared with the rest of the game and is read afresh on
 * each call, so a change applies from the next sound on.
 */
#include "game/match/playFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "game/effects/GameManager1.h"

ALLEY_TYPE(playFX)
void playFX::Describe(engine::Schema<playFX>& s) {
    // Clips and methods are registered by name, including the "Click" that buttons send as a
    // message, so a renamed string no longer matches its sender.
    s.field("click", &playFX::click)
        .field("back_btn_sound", &playFX::back_btn_sound)
        .field("buy_btn_sound", &playFX::buy_btn_sound)
        .field("play_sound", &playFX::play_sound)
        .field("air_strike_sound", &playFX::air_strike_sound)
        .field("request_air_strike", &playFX::request_air_strike)
        .field("open_fire", &playFX::open_fire)
        .field("mission_accomplish", &playFX::mission_accomplish)
        .field("under_heavy_fire", &playFX::under_heavy_fire)
        .field("player_killed", &playFX::player_killed)
        .method("Click", &playFX::Click)
        .method("back_press", &playFX::back_press)
        .method("buy_press", &playFX::buy_press)
        .method("play_btn_pressed", &playFX::play_btn_pressed)
        .method("play_air_strike_sound", &playFX::play_air_strike_sound)
        .method("play_request_air_strike", &playFX::play_request_air_strike)
        .method("play_open_fire_sound", &playFX::play_open_fire_sound)
        .method("play_mission_accomplish_sound", &playFX::play_mission_accomplish_sound)
        .method("play_under_heavy_fire", &playFX::play_under_heavy_fire)
        .method("play_player_killed_sound", &playFX::play_player_killed_sound);
}

// The shared volume works as a switch here, not as a factor: at 0.2 a click is still played with a
// scale of 0.3, and at 0 nothing plays. An unset clip or an object without an audio source is
// passed over silently, so callers need no checks of their own.
void playFX::PlayOnce(const engine::AudioClipPtr& clip, float volumeScale) {
    if (GameManager1::sound_volume <= 0.0f || !clip) return;
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip, volumeScale);
}

// Button sounds are scaled down, to 0.3 or 0.8, while the level's calls below use the full 1.0.
void playFX::Click() { PlayOnce(click, 0.3f); }
void playFX::back_press() { PlayOnce(back_btn_sound, 0.8f); }
void playFX::buy_press() { PlayOnce(buy_btn_sound, 0.8f); }
void playFX::play_btn_pressed() { PlayOnce(play_sound, 0.3f); }
void playFX::play_air_strike_sound() { PlayOnce(air_strike_sound, 1.0f); }
void playFX::play_request_air_strike() { PlayOnce(request_air_strike, 1.0f); }
void playFX::play_open_fire_sound() { PlayOnce(open_fire, 1.0f); }
void playFX::play_mission_accomplish_sound() { PlayOnce(mission_accomplish, 1.0f); }
void playFX::play_under_heavy_fire() { PlayOnce(under_heavy_fire, 1.0f); }

void playFX::play_player_killed_sound() {
    // An empty list has no index to draw, so it has to be turned away before the random pick. With
    // three clips the index is 0, 1 or 2.
    if (player_killed.empty()) return;
    PlayOnce(player_killed[static_cast<size_t>(engine::Random::Index(static_cast<int>(player_killed.size())))], 1.0f);
}
