// `--audio-out` on a headless run of the real executable writes the run's whole mix: a
// stereo WAV as long as the run, with the level's music and crowd in it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/GameProcess.h"

namespace {

struct Wav {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;
};

Wav ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav wav;
    if (bytes.size() < 44) return wav;
    const auto u16 = [&](size_t at) { return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); };
    wav.channels = u16(22);
    wav.rate = u16(24) | u16(26) << 16;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) wav.samples.push_back(static_cast<int16_t>(u16(at)));
    return wav;
}

TEST(AudioOut, AHeadlessLevelRunWritesItsWholeMix) {
    prefs_test::TempDir dir;
    const std::filesystem::path wavPath = dir.Path() / "level.wav";
    const std::string cmd = std::string(ALLEYBRAWL_EXE) + " --headless --autoplay --scene 1 --mode 1 --level 1 --fixed-dt 0.05" +
                            " --quit-after 12 --data-dir " + dir.Path().string() + " --audio-out " + wavPath.string() + " 2>&1";
    const auto [status, out] = RunCommand(cmd);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("of mixed sound written to"), std::string::npos) << out;

    const Wav wav = ReadWav(wavPath);
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.rate, 44100);
    const double seconds = static_cast<double>(wav.samples.size()) / 2.0 / wav.rate;
    EXPECT_NEAR(seconds, 12.0, 0.1);
    // Heard all the way through, not one sound and then silence.
    for (int second = 0; second < 12; second += 3) {
        double sum = 0.0;
        const size_t from = static_cast<size_t>(second) * 2 * wav.rate;
        for (size_t i = from; i < from + 2 * static_cast<size_t>(wav.rate); ++i) sum += std::pow(wav.samples[i] / 32768.0, 2);
        EXPECT_GT(std::sqrt(sum / (2.0 * wav.rate)), 0.01) << "second " << second;
    }
}

}  // namespace
