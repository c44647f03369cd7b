#pragma once
// Turns a sound definition into a clip. The same definition always gives the same
// samples: noise comes from a generator seeded by the definition, never from the clock.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDefinition.h"

namespace engine {

class SoundSynthesizer {
public:
    static AudioClip Render(const SoundDefinition& definition);
    // The number of samples Render gives, without rendering.
    static size_t SampleCount(const SoundDefinition& definition);
};

}  // namespace engine
