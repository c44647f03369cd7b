#pragma once
// The crowd's voice-overs through a fight: one at random when it starts, then the next of
// the list every 10 seconds of game time, round and round (the list's last clip is never
// played), for as long as it is enabled.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

namespace engine {
class AudioSource;
}

class Sounds_Manager_NEW : public engine::Behaviour {
    ALLEY_COMPONENT(Sounds_Manager_NEW, Behaviour)

public:
    std::vector<engine::AudioClipPtr> BG_VoiceOvers;
    engine::Ref<engine::AudioSource> m_audioSource;
    int counter = 1;

    static constexpr float kInterval = 10.0f;

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Repeat();
    void PlayVoice(int index);
};
