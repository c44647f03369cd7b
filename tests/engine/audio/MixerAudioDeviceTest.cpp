// The real SDL mixer, on SDL's dummy audio driver (tests run with SDL_AUDIODRIVER=dummy):
// it mixes in real time without a sound card.
#include "engine/audio/MixerAudioDevice.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A square wave that changes sign every 50 samples, so a cycle is 100 samples: about 220 Hz at the
// default rate, 441 Hz at 44100.
AudioClipPtr Tone(const char* name, float seconds, int rate = 22050) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? 0.3f : -0.3f;
    return std::make_shared<AudioClip>(name, rate, std::move(s));
}

VoiceRequest Request(AudioClipPtr clip, AudioGroup group = AudioGroup::Sfx, bool loop = false) {
    VoiceRequest r;
    r.clip = std::move(clip);
    r.group = group;
    r.loop = loop;
    return r;
}

class MixerAudioDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // Without a sound card SDL would try ALSA and fail; the dummy driver still mixes.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        device = MixerAudioDevice::Open(&error);
        // A skip in SetUp keeps the test body from running, so the tests can use device without
        // checking it for null.
        if (!device) GTEST_SKIP() << "no SDL audio here: " << error;
    }
    std::unique_ptr<MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, PlaysStopsAndLetsAShortClipRunOut) {
    EXPECT_GT(device->outputRate(), 0);
    const VoiceId loop = device->Play(Request(Tone("drone", 0.5f), AudioGroup::Sfx, true), 0.0);
    const VoiceId shot = device->Play(Request(Tone("blip", 0.05f)), 0.0);
    ASSERT_NE(loop, kNoVoice);
    ASSERT_NE(shot, kNoVoice);
    EXPECT_TRUE(device->IsPlaying(loop, 0.0));
    device->SetVoiceMix(loop, 0.5f, -0.5f);
    device->SetGroupVolume(AudioGroup::Sfx, 0.5f);

    // The mixer runs on real time; a 50 ms clip ends well within this wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The time passed stays 0.0 on every poll: the end of the clip comes from the mixer's own
    // progress, not from the argument. The deadline turns a stuck mixer into a failed check
    // instead of a hang.
    while (device->IsPlaying(shot, 0.0) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(device->IsPlaying(shot, 0.0));
    // The loop has to outlast the short clip and survive the changes to its own mix and its
    // group's volume.
    EXPECT_TRUE(device->IsPlaying(loop, 0.0));

    device->Stop(loop, 0.0);
    EXPECT_FALSE(device->IsPlaying(loop, 0.0));
    // A request without a clip is refused with kNoVoice.
    EXPECT_EQ(device->Play(Request(nullptr), 0.0), kNoVoice);
}

TEST_F(MixerAudioDeviceTest, AFloodOfEffectsStealsEffectChannelsButNeverTheMusic) {
    const VoiceId music = device->Play(Request(Tone("music", 1.0f, 44100), AudioGroup::Music, true), 0.0);
    const AudioClipPtr hit = Tone("hit", 1.0f);
    const VoiceId first = device->Play(Request(hit), 0.0);
    VoiceId last = kNoVoice;
    // Twice as many effects as there are channels makes sure they run out. The clips last a second
    // so that channels have to be taken over rather than freed by clips ending, and the oldest
    // effect is among those that lose theirs.
    for (int i = 0; i < MixerAudioDevice::kChannels * 2; ++i) last = device->Play(Request(hit), 0.0);
    EXPECT_TRUE(device->IsPlaying(music, 0.0));
    EXPECT_TRUE(device->IsPlaying(last, 0.0));
    EXPECT_FALSE(device->IsPlaying(first, 0.0));
    device->StopAll(0.0);
    EXPECT_FALSE(device->IsPlaying(music, 0.0));
}

TEST(AudioSystem, FallsBackToTheNullDeviceWithOneLineWhenAudioCannotOpen) {
    Log::SetQuiet(true);
    Log::Clear();
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // A later setenv may invalidate the pointer from getenv, so the value is copied before it is
    // changed. After that, was only tells whether the variable had been set.
    const std::string saved = was ? was : "";
    // A driver name that SDL does not know makes opening fail with or without a sound card. The
    // last argument must be 1 here to replace a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(AudioSystem::UseMixer());
    // The environment is put back before the assertions, since a failed ASSERT leaves the test at
    // once and later tests would inherit the bad driver.
    if (was) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");

    EXPECT_STREQ(AudioSystem::Device().kind(), "null");
    ASSERT_NE(AudioSystem::NullDevice(), nullptr);
    int lines = 0;
    // Searching backwards from position 0 can only match at the start of a line, so this is a
    // prefix test. Counting the matches shows that the failure is reported once, not once for each
    // attempt inside.
    for (const std::string& l : Log::Lines()) lines += l.rfind("AUDIO: cannot open audio output", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, 1);

    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Opening can still fail where SDL has no usable driver, so the mixer's checks depend on its
    // result.
    if (AudioSystem::UseMixer()) {
        EXPECT_STREQ(AudioSystem::Device().kind(), "mixer");
        // NullDevice() gives null while the mixer is in use, so a caller that wants play records
        // has to check it.
        EXPECT_EQ(AudioSystem::NullDevice(), nullptr);
    }
    // Shutdown puts the null device back, so Device() can still be called afterwards.
    AudioSystem::Shutdown();
    EXPECT_STREQ(AudioSystem::Device().kind(), "null");
}

}  // namespace
}  // namespace engine
