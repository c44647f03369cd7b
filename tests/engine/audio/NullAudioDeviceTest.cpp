/*
 * Checks the device that makes no sound but records what was played, and tells from clip length,
 * loop flag and stop state whether a voice is playing at a given time. The caller passes in every
 * time, so no clock runs and the tests can ask about any moment in any order. The record must stay
 * bounded over a long run without losing voices that still play. Group volumes are checked
 * separately, as gains combined with the master's.
 */
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

AudioClipPtr ClipOf(const char* name, float seconds) {
    return std::make_shared<AudioClip>(name, 22050, std::vector<float>(static_cast<size_t>(seconds * 22050), 0.1f));
}

VoiceRequest Request(AudioClipPtr clip, bool loop = false) {
    VoiceRequest r;
    r.clip = std::move(clip);
    r.loop = loop;
    return r;
}

TEST(NullAudioDevice, RecordsWhatPlayedWithTimeVolumeAndSource) {
    NullAudioDevice device;
    VoiceRequest r = Request(ClipOf("punch1", 0.2f));
    r.volume = 0.45f;
    r.pan = -0.25f;
    r.spatialBlend = 1.0f;
    r.group = AudioGroup::Music;
    r.source = "Enemy";
    const VoiceId id = device.Play(r, 3.5);

    ASSERT_EQ(device.plays().size(), 1u);
    const PlayRecord& p = device.plays().front();
    EXPECT_EQ(p.voice, id);
    EXPECT_EQ(p.clip, "punch1");
    EXPECT_EQ(p.source, "Enemy");
    EXPECT_DOUBLE_EQ(p.startTime, 3.5);
    // The end is the start plus the clip length: 3.5 + 0.2 = 3.7.
    EXPECT_NEAR(p.endTime, 3.7, 1e-6);
    EXPECT_FLOAT_EQ(p.volume, 0.45f);
    EXPECT_FLOAT_EQ(p.pan, -0.25f);
    EXPECT_FLOAT_EQ(p.spatialBlend, 1.0f);
    EXPECT_EQ(p.group, AudioGroup::Music);
    // The lookup returns the address of the entry itself, not a copy. The mix change below updates
    // that same entry, which is how p sees it.
    EXPECT_EQ(device.LastPlayOf("punch1"), &p);
    EXPECT_EQ(device.CountPlays("punch1"), 1);
    EXPECT_EQ(device.LastPlayOf("kick1"), nullptr);

    device.SetVoiceMix(id, 0.1f, 0.5f);
    EXPECT_FLOAT_EQ(p.volume, 0.1f);
    EXPECT_FLOAT_EQ(p.pan, 0.5f);
}

TEST(NullAudioDevice, VoicePlaysForItsClipLengthUntilStoppedOrForeverWhenLooping) {
    NullAudioDevice device;
    const VoiceId shot = device.Play(Request(ClipOf("a", 0.5f)), 1.0);
    const VoiceId looped = device.Play(Request(ClipOf("b", 0.5f), true), 1.0);
    const VoiceId stopped = device.Play(Request(ClipOf("c", 0.5f)), 1.0);
    device.Stop(stopped, 1.2);

    struct Case {
        VoiceId voice;
        double at;
        bool playing;
    };
    // The end is exclusive: 0.5 s from 1.0 plays at 1.49 but not at 1.5. A stopped voice answers
    // false even for 1.1, before its stop at 1.2, so the query is not a replay of history.
    // kNoVoice and an id that was not handed out count as not playing.
    const Case cases[] = {{shot, 1.0, true},     {shot, 1.49, true},    {shot, 1.5, false},  {looped, 100.0, true},
                          {stopped, 1.1, false}, {stopped, 1.3, false}, {kNoVoice, 1.0, false}, {999, 1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "voice " << c.voice << " at " << c.at);
        EXPECT_EQ(device.IsPlaying(c.voice, c.at), c.playing);
    }
    EXPECT_DOUBLE_EQ(device.Find(stopped)->stopTime, 1.2);
    // At 1.3 the unstopped shot and the loop remain.
    EXPECT_EQ(device.Playing(1.3).size(), 2u);

    device.StopAll(2.0);
    EXPECT_FALSE(device.IsPlaying(looped, 2.0));
}

TEST(NullAudioDevice, NothingPlaysWithoutAClip) {
    NullAudioDevice device;
    EXPECT_EQ(device.Play(Request(nullptr), 0.0), kNoVoice);
    // A clip without samples would end the moment it starts, so it is refused like a null one and
    // leaves no record.
    EXPECT_EQ(device.Play(Request(ClipOf("empty", 0.0f)), 0.0), kNoVoice);
    EXPECT_TRUE(device.plays().empty());
}

TEST(NullAudioDevice, ClearingAndTrimmingTheRecordKeepLiveVoicesAnswerable) {
    NullAudioDevice device;
    const VoiceId music = device.Play(Request(ClipOf("music", 1.0f), true), 0.0);
    device.Play(Request(ClipOf("hit", 0.1f)), 0.0);
    // By 5.0 the 0.1 s hit is long over and its entry goes; the loop is still playing, so its
    // entry has to stay.
    device.ClearRecord(5.0);
    ASSERT_EQ(device.plays().size(), 1u);
    EXPECT_TRUE(device.IsPlaying(music, 5.0));

    // A long run: many short effects later, the loop from the start still answers.
    const AudioClipPtr hit = ClipOf("hit", 0.1f);
    VoiceId last = kNoVoice;
    // Each hit is over well before the next starts a second later, so old entries are dead and can
    // be dropped. The 50000 plays must leave fewer than 25000 records.
    for (int i = 0; i < 50000; ++i) last = device.Play(Request(hit), 10.0 + i);
    EXPECT_LT(device.plays().size(), 25000u);
    EXPECT_TRUE(device.IsPlaying(music, 60000.0));
    EXPECT_TRUE(device.IsPlaying(last, 10.0 + 49999));
    // Entries have been removed from the record by now, so an id cannot be used as a plain index
    // into it; Find must still reach the right one.
    EXPECT_EQ(device.Find(last)->voice, last);
}

TEST(NullAudioDevice, GroupGainIsMasterTimesGroup) {
    NullAudioDevice device;
    device.SetGroupVolume(AudioGroup::Master, 0.5f);
    device.SetGroupVolume(AudioGroup::Music, 0.4f);
    // A volume above 1 is held at 1, which the last check shows: 0.5 * 1 = 0.5 rather than 3.5.
    device.SetGroupVolume(AudioGroup::Sfx, 7.0f);
    // The master is not applied to itself, which would give 0.25. Music gets 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(device.GroupGain(AudioGroup::Master), 0.5f);
    EXPECT_FLOAT_EQ(device.GroupGain(AudioGroup::Music), 0.2f);
    EXPECT_FLOAT_EQ(device.GroupGain(AudioGroup::Sfx), 0.5f);
}

}  // namespace
}  // namespace engine
