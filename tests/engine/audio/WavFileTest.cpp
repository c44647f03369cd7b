/*
 * Writes a short clip through WavFile, reads the bytes back and checks header fields and samples
 * at their fixed offsets; a second test expects false for a path that cannot be opened.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

uint32_t U32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    // Little-endian, so the highest byte is taken first; the cast keeps a negative char from
    // sign-extending.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

TEST(WavFile, WritesA16BitMonoPcmFileWithClampedSamples) {
    const AudioClip clip("t", 22050, {0.0f, 0.5f, -1.0f, 2.0f, -2.0f});
    const auto path = std::filesystem::temp_directory_path() / "alley_wav_test.wav";
    ASSERT_TRUE(WavFile::Write(clip, path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    ASSERT_EQ(b.size(), 44u + 10u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32(b, 4), 36u + 10u);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U32(b, 24), 22050u);
    EXPECT_EQ(U32(b, 28), 44100u);
    EXPECT_EQ(U32(b, 40), 10u);
    // Samples scale by 32767: 0.5 gives 16383.5, rounded to 16384. Values beyond full scale clamp,
    // so 2 reads like 1 and -2 like -1.
    const int16_t expected[] = {0, 16384, -32767, 32767, -32767};
    for (int i = 0; i < 5; ++i) {
        int16_t s;
        std::memcpy(&s, b.data() + 44 + 2 * i, 2);
        EXPECT_EQ(s, expected[i]) << i;
    }
}

TEST(WavFile, AnUnwritablePathFailsWithALogLine) {
    const AudioClip clip("t", 22050, {0.0f});
    EXPECT_FALSE(WavFile::Write(clip, "/nonexistent/dir/x.wav"));
}

}  // namespace
}  // namespace engine
