#pragma once
// Writes a clip as a 16-bit mono PCM WAV file, for listening to and inspecting sounds.
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavFile {
public:
    // False (and one log line) when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path);
};

}  // namespace engine
