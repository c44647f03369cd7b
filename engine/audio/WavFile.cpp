/*
 * Writes 16-bit PCM WAV files, mono from a clip or stereo from interleaved floats. Both public
 * methods get their samples as int16_t and hand them to WritePcm, which writes the header and then
 * the data, low byte first whatever the host's byte order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

void PutU32(std::ofstream& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}

void PutU16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

bool WritePcm(const std::vector<int16_t>& pcm, int channels, int sampleRate, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(sampleRate);
    const uint16_t frameBytes = static_cast<uint16_t>(2 * channels);
    out.write("RIFF", 4);
    // The RIFF size omits its own first 8 bytes: a 44-byte header less 8 is 36.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(channels));
    PutU32(out, rate);
    PutU32(out, rate * frameBytes);
    PutU16(out, frameBytes);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (int16_t s : pcm) PutU16(out, static_cast<uint16_t>(s));
    // A failed open, write or final flush leaves the stream in a failed state, so one check after
    // closing covers them.
    out.close();
    if (!out) {
        Log::Warning("AUDIO: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::string& path) { return WritePcm(clip.ToInt16(), 1, clip.sampleRate(), path); }

bool WavFile::WriteStereo(const std::vector<float>& interleaved, int sampleRate, const std::string& path) {
    std::vector<int16_t> pcm(interleaved.size());
    for (size_t i = 0; i < interleaved.size(); ++i) {
        // Clamping first keeps the product within int16_t: 1.5 becomes 32767 and -1 becomes
        // -32767.
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(interleaved[i], -1.0f, 1.0f) * 32767.0f));
    }
    return WritePcm(pcm, 2, sampleRate, path);
}

}  // namespace engine
