// The mixdown of a headless run: each voice lands in the stereo mix at the time it was
// started, at its volume times its group's, on the sides its pan gives; a one-shot ends
// with its clip, a loop goes round until stopped, and the mix is written as a WAV.
#include "engine/audio/MixdownAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/audio/MixLaw.h"

namespace engine {
namespace {

constexpr int kRate = MixdownAudioDevice::kRate;

// The clip has the device's own rate and one constant level, so no resampling comes into it and a
// mixed sample can be predicted as level times gains.
AudioClipPtr Constant(const char* name, float seconds, float level = 0.5f) {
    return std::make_shared<AudioClip>(name, kRate, std::vector<float>(static_cast<size_t>(seconds * kRate), level));
}

// The defaults describe a centred, full-volume effect played once, so a test names only what it
// varies.
VoiceRequest Voice(AudioClipPtr clip, float volume = 1.0f, float pan = 0.0f, bool loop = false, AudioGroup group = AudioGroup::Sfx) {
    VoiceRequest r;
    r.clip = std::move(clip);
    r.volume = volume;
    r.pan = pan;
    r.loop = loop;
    r.group = group;
    return r;
}

// The left and right sample at a time of the mix.
std::pair<float, float> At(const MixdownAudioDevice& d, double seconds) {
    // Samples are interleaved, left then right, so frame i takes elements 2i and 2i + 1. The index
    // is not checked: the time must lie before what has been mixed so far.
    const size_t i = static_cast<size_t>(seconds * kRate);
    return {d.mix()[2 * i], d.mix()[2 * i + 1]};
}

TEST(MixdownAudioDeviceTest, AVoiceSoundsFromItsStartForItsClipAtItsGainAndPan) {
    struct Case {
        const char* what;
        float volume, pan, groupVolume;
        AudioGroup group;
    };
    const Case cases[] = {
        {"centre, full", 1.0f, 0.0f, 1.0f, AudioGroup::Sfx},
        {"half volume, hard left", 0.5f, -1.0f, 1.0f, AudioGroup::Sfx},
        {"quarter right, music group at half", 1.0f, 0.25f, 0.5f, AudioGroup::Music},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new device for each case keeps the group volumes and the mix of one case out of the
        // next.
        MixdownAudioDevice d;
        d.SetGroupVolume(c.group, c.groupVolume);
        d.Play(Voice(Constant("tone", 0.5f), c.volume, c.pan, false, c.group), 1.0);
        d.MixUntil(2.0);
        ASSERT_NEAR(d.mixedSeconds(), 2.0, 1e-6);
        // The 0.5 is the level Constant gives its samples. The expected gains come from the mix
        // law's own helpers, so this pins that the device applies them, not the curve they follow.
        const float gain = 0.5f * VoiceGain(c.volume, c.groupVolume);
        const SideGains sides = BalanceGains(c.pan);
        // The clip covers 1.0 to 1.5 s, and the outer samples fall just outside both ends. They
        // can be compared with exact zero because no other voice is in the mix.
        EXPECT_EQ(At(d, 0.99), std::make_pair(0.0f, 0.0f)) << "silent before its start";
        EXPECT_FLOAT_EQ(At(d, 1.2).first, gain * sides.left);
        EXPECT_FLOAT_EQ(At(d, 1.2).second, gain * sides.right);
        EXPECT_EQ(At(d, 1.51), std::make_pair(0.0f, 0.0f)) << "over when its clip is";
        EXPECT_FALSE(d.IsPlaying(1, 2.0));
    }
}

TEST(MixdownAudioDeviceTest, ALoopGoesRoundUntilStoppedAndAVolumeChangeIsHeardFromThen) {
    MixdownAudioDevice d;
    const VoiceId loop = d.Play(Voice(Constant("hum", 0.3f), 1.0f, 0.0f, true), 0.0);
    d.MixUntil(1.0);
    // The new volume applies from where mixing has got to. Having mixed up to 1.0 first is what
    // dates the change; samples before that are already written and keep the old level.
    d.SetVoiceMix(loop, 0.5f, 0.0f);
    d.MixUntil(2.0);
    // The stop is dated ahead of the 2.0 s mixed so far, so the next call must still sound the
    // loop up to 2.5 and leave silence after it: 0.25 at 2.4, 0 at 2.6.
    d.Stop(loop, 2.5);
    d.MixUntil(3.0);
    EXPECT_FLOAT_EQ(At(d, 0.95).first, 0.5f) << "past three lengths of its clip";
    EXPECT_FLOAT_EQ(At(d, 1.5).first, 0.25f);
    EXPECT_FLOAT_EQ(At(d, 2.4).first, 0.25f);
    EXPECT_FLOAT_EQ(At(d, 2.6).first, 0.0f);
    EXPECT_EQ(d.CountPlays("hum"), 1) << "the play record is the null device's";
}

TEST(MixdownAudioDeviceTest, OverlappingVoicesAddUpAndTheMixIsWrittenAsStereo) {
    MixdownAudioDevice d;
    d.Play(Voice(Constant("a", 1.0f, 0.25f)), 0.0);
    d.Play(Voice(Constant("b", 1.0f, 0.25f)), 0.5);
    d.MixUntil(1.25);
    // The first voice covers 0 to 1.0 s and the second 0.5 to 1.5 s, so the three samples hear the
    // first alone, both at 0.25 + 0.25 = 0.5, then the second alone.
    EXPECT_FLOAT_EQ(At(d, 0.25).first, 0.25f);
    EXPECT_FLOAT_EQ(At(d, 0.75).first, 0.5f);
    EXPECT_FLOAT_EQ(At(d, 1.1).first, 0.25f);

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "alley-mixdown-test.wav";
    ASSERT_TRUE(d.WriteWav(path.string()));
    std::ifstream in(path, std::ios::binary);
    // The fixed offsets below hold only for the plain 44-byte PCM header, with the data chunk
    // directly after a 16-byte format chunk.
    char header[44];
    in.read(header, sizeof header);
    // WAV fields are little-endian and are put together byte by byte, so the host's byte order
    // does not matter. The cast to uint8_t keeps a byte of 0x80 or more from sign-extending over
    // its neighbour: 44 AC must read as 0xAC44, which is 44100.
    const auto u16 = [&](int at) { return static_cast<uint16_t>(static_cast<uint8_t>(header[at]) | static_cast<uint8_t>(header[at + 1]) << 8); };
    const auto u32 = [&](int at) { return static_cast<uint32_t>(u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16); };
    EXPECT_EQ(u16(22), 2) << "channels";
    EXPECT_EQ(u32(24), static_cast<uint32_t>(kRate));
    // The mix counts left and right samples separately, so two bytes for each element is the whole
    // data chunk.
    EXPECT_EQ(u32(40), d.mix().size() * 2) << "bytes of 16-bit samples";
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
