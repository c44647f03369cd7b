#pragma once
// Keeps the volume of the audio source on its object at the saved music or sound-effect
// volume, every frame, so a slider moved anywhere is heard everywhere at once.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class music_sound_on_off : public engine::Behaviour {
    ALLEY_COMPONENT(music_sound_on_off, Behaviour)

public:
    bool isMusic = false;
    engine::AudioClipPtr victory_sound;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    // Plays victory_sound once on the source, for a music follower.
    void stop_ingame_play_vic();

private:
    void Follow();
};
