#pragma once
// The scene's sound-effect library. On wake it becomes the one GlobalAudioPlayer plays
// through; see GlobalAudioPlayer for the playing rules.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/effects/AudioItem.h"

class AudioPlayer : public engine::Behaviour {
    ALLEY_COMPONENT(AudioPlayer, Behaviour)

public:
    std::vector<AudioItem> AudioList;
    engine::Ref<engine::AudioSource> source;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;

    // Registers this library, takes its own audio source and the configured volumes.
    void Awake() override;

    // Every item of this name, once each, on the 2D source.
    void PlaySFX(const std::string& sfxName);
    // Each item of this name as a positional sound object at position, under parent.
    void PlaySFXAtPosition(const std::string& sfxName, const glm::vec3& position, engine::Transform* parent);
    // A looping music object playing the first clip of the items of this name.
    void PlayMusic(const std::string& musicName);

private:
    void PlayPooled(const std::string& sfxName, const engine::AudioClipPtr& clip, const glm::vec3& position,
                    engine::Transform* parent);
};
