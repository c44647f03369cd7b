#pragma once
// The UI and announcer sounds on the main camera: button clicks and the level's calls,
// each played once on the camera's audio source at its own fixed level, and only while
// the class-wide effect volume is above 0.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

class playFX : public engine::Behaviour {
    ALLEY_COMPONENT(playFX, Behaviour)

public:
    engine::AudioClipPtr click;
    engine::AudioClipPtr back_btn_sound;
    engine::AudioClipPtr buy_btn_sound;
    engine::AudioClipPtr play_sound;
    engine::AudioClipPtr air_strike_sound;
    engine::AudioClipPtr request_air_strike;
    engine::AudioClipPtr open_fire;
    engine::AudioClipPtr mission_accomplish;
    engine::AudioClipPtr under_heavy_fire;
    std::vector<engine::AudioClipPtr> player_killed;

    // The message "Click" that every button sends to the main camera.
    void Click();
    void back_press();
    void buy_press();
    void play_btn_pressed();
    void play_air_strike_sound();
    void play_request_air_strike();
    void play_open_fire_sound();
    void play_mission_accomplish_sound();
    void play_under_heavy_fire();
    // One of player_killed, picked at random.
    void play_player_killed_sound();

private:
    void PlayOnce(const engine::AudioClipPtr& clip, float volumeScale);
};
