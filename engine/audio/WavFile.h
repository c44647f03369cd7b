#pragma once
// Writes 16-bit PCM WAV files: a clip (mono), or a stereo mix, for listening to and
// inspecting sounds.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavFile {
public:
    // False (and one log line) when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path);
    // Interleaved left/right samples in [-1, 1]; louder ones are clamped.
    static bool WriteStereo(const std::vector<float>& interleaved, int sampleRate, const std::string& path);
};

}  // namespace engine
