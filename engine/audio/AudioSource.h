#pragma once
// Plays clips from its object: one main clip (Play, Stop, optionally looping) and any
// number of overlapping one-shots. Positional sounds (spatialBlend > 0) fade beyond
// minDistance from the listener and pan to its side, and follow their object as it moves.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
    ALLEY_COMPONENT(AudioSource, Behaviour)

public:
    AudioClipPtr clip;
    // Loop the main clip; read when Play starts it. One-shots never loop.
    bool loop = false;
    // 0 plays in 2D, 1 fully positional.
    float spatialBlend = 0.0f;
    // Within this distance of the listener a positional sound is at full level.
    float minDistance = 1.0f;
    AudioGroup outputGroup = AudioGroup::Sfx;
    // Play the clip each time the source becomes active and enabled.
    bool playOnAwake = true;

    // Linear, clamped to [0, 1]; voices already playing follow at once.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Starts the main clip from the beginning (stopping its previous play).
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Plays a clip once over whatever is playing, at volume() * volumeScale.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // True while the main clip or any one-shot is still sounding.
    bool isPlaying() const;

    // The mix a voice of this source gets now (volume, distance and pan), scale aside.
    SpatialMix CurrentMix() const;

    void OnEnable() override;
    void OnDisable() override;
    // Moves playing positional voices with the object and forgets finished ones.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Voice {
        VoiceId id = kNoVoice;
        float scale = 1.0f;
        bool main = false;
    };

    VoiceId Start(const AudioClipPtr& what, float scale, bool looping);
    void Remix();
    void Forget();

    float volume_ = 1.0f;
    std::vector<Voice> voices_;
};

}  // namespace engine
