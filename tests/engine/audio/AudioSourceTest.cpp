/*
 * Plays sources inside a small world against a null device, then reads the device's play records
 * to see what each source asked for. SetUp installs that device before any object is created, and
 * Run steps the world so that time passes and positional voices are mixed again. Some tests hold a
 * record by pointer across later steps to watch a sounding voice change. The spatial maths is also
 * checked directly, without a world, against a table of gains and pans.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Only the length matters to these tests, since the null device decides by it when a voice ends;
// the constant level is filler.
AudioClipPtr ClipOf(const char* name, float seconds) {
    return std::make_shared<AudioClip>(name, 44100, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.2f));
}

// A listener at (0, 0, 10) looking down -z at the street, as the game's side-on camera
// does: its right is world -x.
class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // One test searches the log for a message, so lines left by an earlier test must not be
        // there to satisfy it.
        Log::Clear();
        // The play counts in the tests rely on starting from a device with nothing recorded.
        device = &AudioSystem::UseNullDevice();
        GameObject& cam = world.CreateGameObject("Main Camera");
        cam.transform().SetPosition({0, 0, 10});
        cam.transform().SetEulerAngles({0, 180, 0});
        cam.AddComponent<AudioListener>();
        listener = &cam;
    }

    // The default position is the listener's own, so a source made without one is at distance
    // zero.
    AudioSource& MakeSource(const char* name, glm::vec3 position = {0, 0, 10}) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        return go.AddComponent<AudioSource>();
    }

    void Run(double seconds, double frame = 0.02) {
        // The slack absorbs rounding in the running sum: Run(1.0) takes 50 steps of 0.02, and not
        // a 51st when t comes out just under 1.0.
        for (double t = 0.0; t < seconds - 1e-9; t += frame) world.Step(frame);
    }

    World world;
    NullAudioDevice* device = nullptr;
    GameObject* listener = nullptr;
};

TEST_F(AudioSourceTest, PlayRecordsClipStartTimeVolumeAndSource) {
    // Moves the clock off zero first, so that a start time of 1.0 can only have come from the
    // current time.
    Run(1.0);
    AudioSource& s = MakeSource("Speaker");
    s.clip = ClipOf("bell", 2.0f);
    s.SetVolume(0.7f);
    s.outputGroup = AudioGroup::Music;
    s.Play();

    const PlayRecord* p = device->LastPlayOf("bell");
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->startTime, 1.0, 1e-9);
    EXPECT_FLOAT_EQ(p->volume, 0.7f);
    EXPECT_EQ(p->source, "Speaker");
    EXPECT_EQ(p->group, AudioGroup::Music);
    EXPECT_FALSE(p->loop);
    EXPECT_TRUE(s.isPlaying());

    // Play again restarts the clip: one voice, not two.
    s.Play();
    // Both calls stay in the record, but the first voice has been stopped and no longer counts as
    // playing.
    EXPECT_EQ(device->CountPlays("bell"), 2);
    EXPECT_EQ(device->Playing(AudioSystem::Now()).size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsScaleTheSourceVolumeOverlapAndFollowItsChanges) {
    AudioSource& s = MakeSource("Camera FX");
    s.SetVolume(0.8f);
    s.PlayOneShot(ClipOf("click", 1.0f), 0.3f);
    s.PlayOneShot(ClipOf("buy", 1.0f), 0.5f);
    // A one-shot sounds at its own scale times the source volume: 0.3 * 0.8 = 0.24, and 0.5 * 0.8
    // = 0.4.
    EXPECT_FLOAT_EQ(device->LastPlayOf("click")->volume, 0.24f);
    EXPECT_FLOAT_EQ(device->LastPlayOf("buy")->volume, 0.4f);
    EXPECT_EQ(device->Playing(AudioSystem::Now()).size(), 2u);

    // Setting the volume after a one-shot (as the sound library does) applies to it.
    s.SetVolume(0.5f);
    // The one-shot keeps its scale, so the new source volume gives 0.3 * 0.5 = 0.15 rather than
    // replacing the level with 0.5.
    EXPECT_FLOAT_EQ(device->LastPlayOf("click")->volume, 0.15f);

    s.PlayOneShot(nullptr, 1.0f);
    // A null clip is ignored and leaves no record, so the count stays at the two one-shots.
    EXPECT_EQ(device->plays().size(), 2u);

    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayingEndsWhenTheClipLengthHasPassedEvenWithTimeFrozen) {
    AudioSource& s = MakeSource("Hit");
    s.PlayOneShot(ClipOf("punch1", 0.25f), 1.0f);
    // Voices are timed by a clock that the time scale does not touch. At scale 0 the 0.25 s clip
    // still sounds after 0.2 s and is over after 0.26 s.
    Time::SetTimeScale(0.0f);
    Run(0.2);
    EXPECT_TRUE(s.isPlaying());
    Run(0.06);
    EXPECT_FALSE(s.isPlaying());

    s.clip = ClipOf("crowd", 0.25f);
    s.loop = true;
    s.Play();
    // Five seconds is twenty lengths of this clip, so only the loop flag can keep it playing.
    Run(5.0);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(device->LastPlayOf("crowd")->loop);
}

TEST(AudioSpatial, AttenuatesBeyondMinDistanceAndPansToTheListenersSide) {
    const glm::vec3 ears{0, 0, 0};
    const glm::vec3 right{1, 0, 0};
    struct Case {
        glm::vec3 source;
        float blend;
        float minDistance;
        float gain;
        float pan;
    };
    // In full 3D the gain is 1 up to minDistance and minDistance / distance beyond it, and the pan
    // is the direction's component along the right vector. The blend moves from the 2D values,
    // gain 1 and pan 0, towards these: at 16 units and blend 0.5 the gain is 0.5 * 1 + 0.5 * 0.25
    // = 0.625 and the pan 0.5 * -1 = -0.5. In the last row distance and minDistance are both zero,
    // where a plain division would give NaN.
    const Case cases[] = {
        {{40, 0, 0}, 0.0f, 4.0f, 1.0f, 0.0f},     // 2D ignores distance and side
        {{0, 0, -3}, 1.0f, 4.0f, 1.0f, 0.0f},     // within reach, straight ahead
        {{8, 0, 0}, 1.0f, 4.0f, 0.5f, 1.0f},      // twice the reach, hard right
        {{-16, 0, 0}, 1.0f, 4.0f, 0.25f, -1.0f},  // four times, hard left
        {{3, 0, -3}, 1.0f, 1.0f, 1.0f / std::sqrt(18.0f), std::sqrt(0.5f)},
        {{-16, 0, 0}, 0.5f, 4.0f, 0.625f, -0.5f},  // half and half
        {{0, 0, 0}, 1.0f, 0.0f, 1.0f, 0.0f},       // on top of the listener
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source.x << "," << c.source.z << " blend " << c.blend);
        const SpatialMix m = AudioSpatial::Compute(ears, right, c.source, c.blend, c.minDistance);
        EXPECT_NEAR(m.gain, c.gain, 1e-5f);
        EXPECT_NEAR(m.pan, c.pan, 1e-5f);
    }
}

TEST_F(AudioSourceTest, PositionalVoicesAreMixedFromTheListenerAndFollowTheirObject) {
    // 8 units to world +x of the camera: the listener's left, at twice the reach.
    AudioSource& s = MakeSource("EnemyDeath", {8, 0, 10});
    s.spatialBlend = 1.0f;
    s.minDistance = 4.0f;
    s.SetVolume(0.9f);
    s.clip = ClipOf("enemy_death", 2.0f);
    s.Play();
    const PlayRecord* p = device->LastPlayOf("enemy_death");
    // The source volume is multiplied by the distance gain: 0.9 * 4 / 8 = 0.45.
    EXPECT_NEAR(p->volume, 0.45f, 1e-5f);
    EXPECT_NEAR(p->pan, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p->spatialBlend, 1.0f);

    // Now 2 units away, inside minDistance, so the gain is full again, and on the listener's
    // right, so the pan flips. One step re-mixes the running voice; p sees it without another Play
    // because it points at the live record.
    s.transform().SetPosition({-2, 0, 10});
    Run(0.02);
    EXPECT_NEAR(p->volume, 0.9f, 1e-5f);
    EXPECT_NEAR(p->pan, 1.0f, 1e-5f);

    // With no listener a positional sound is heard as 2D.
    listener->SetActive(false);
    s.Play();
    // The restart made a new record, so it is looked up again; p still belongs to the voice
    // before.
    EXPECT_NEAR(device->LastPlayOf("enemy_death")->volume, 0.9f, 1e-5f);
    EXPECT_NEAR(device->LastPlayOf("enemy_death")->pan, 0.0f, 1e-5f);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivationAndDisabledSourcesStaySilent) {
    GameObject& crowd = world.CreateGameObject("vocals_sound");
    // Deactivated before the source is added, so that clip and loop are in place by the activation
    // that starts it.
    crowd.SetActive(false);
    AudioSource& s = crowd.AddComponent<AudioSource>();
    s.clip = ClipOf("crowd_murmur", 1.0f);
    s.loop = true;
    EXPECT_EQ(device->plays().size(), 0u);

    crowd.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    crowd.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    crowd.SetActive(true);
    // Deactivation ended the first play, and activating again starts a new one instead of resuming
    // it.
    EXPECT_EQ(device->CountPlays("crowd_murmur"), 2);

    s.playOnAwake = false;
    // Without playOnAwake, a round of disabling and enabling starts nothing.
    s.SetEnabled(false);
    s.SetEnabled(true);
    EXPECT_EQ(device->CountPlays("crowd_murmur"), 2);

    s.SetEnabled(false);
    s.Play();
    s.PlayOneShot(s.clip, 1.0f);
    // Neither Play nor PlayOneShot gets past a disabled source; the attempt shows up in the log
    // only.
    EXPECT_EQ(device->CountPlays("crowd_murmur"), 2);
    EXPECT_TRUE(Log::Contains("AUDIO: cannot play a disabled audio source on vocals_sound"));
}

TEST_F(AudioSourceTest, SceneFieldsLoadClipsByAssetReference) {
    AudioSource::StaticType();
    const Json object = Json::parse(R"({"name": "Music", "components": [{"type": "AudioSource", "fields": {
        "clip": "@audio/ui_click", "loop": true, "volume": 0.5, "outputGroup": "Music",
        "spatialBlend": 0, "minDistance": 4, "playOnAwake": true}}]})");
    GameObject& go = SceneLoader::BuildObject(world, object, "scene.json");
    AudioSource* s = go.GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->name(), "ui_click");
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    // Nothing here calls Play: playOnAwake starts the sound during the build. The record carries
    // the loop flag, group and volume from the JSON, so the fields must be applied before the
    // source starts.
    const PlayRecord* p = device->LastPlayOf("ui_click");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->loop);
    EXPECT_EQ(p->group, AudioGroup::Music);
    EXPECT_FLOAT_EQ(p->volume, 0.5f);

    const Json missing = Json::parse(
        R"({"name": "Bad", "components": [{"type": "AudioSource", "fields": {"clip": "@audio/no_such_sound"}}]})");
    try {
        SceneLoader::BuildObject(world, missing, "scene.json");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        // The error has to name the scene file, the field and the asset, which together are enough
        // to find the bad entry.
        EXPECT_EQ(e.file(), "scene.json");
        EXPECT_NE(std::string(e.what()).find("clip"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no_such_sound"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
