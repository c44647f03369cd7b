// The sound of the shipped level scene: the fight music loops, the crowd's voice-overs
// come round every 10 seconds in their order, the traffic behind the fight drives its
// route and back, the camera's UI sounds answer their calls (and keep quiet while effects
// are off), and every audio source of the level follows the saved volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixdownAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/effects/GameManager1.h"
#include "game/effects/TimeToLive.h"
#include "game/effects/music_sound_on_off.h"
#include "game/match/moving_car_script.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"

using engine::GameObject;

namespace {

// Thirty steps make one second, so Run(1.0) takes 30 steps of the world.
constexpr double kFrame = 1.0 / 30.0;

class LevelSound : public ::testing::Test {
protected:
    // The recording device goes in before the scene loads, so sounds that begin with the level are
    // in its records. Mode and level are also chosen before the load, because the scene's start-up
    // runs with whatever is selected then.
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        auto device = std::make_unique<engine::MixdownAudioDevice>();
        // Ownership moves to AudioSystem on the next line, so this borrowed pointer is taken
        // first; it must not be used once TearDown has replaced the device.
        mix = device.get();
        engine::AudioSystem::SetDevice(std::move(device));
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 1;
        world.scenes().LoadSceneNow("1");
        world.Step(kFrame);
    }
    void TearDown() override {
        engine::AudioSystem::UseNullDevice();
        ClearEnemyRegistry();
        // The volume is static and one test leaves it at 0, which would carry over into the next
        // test.
        GameManager1::sound_volume = 0.5f;
    }
    void Run(double seconds) {
        // Adding kFrame repeatedly leaves a rounding error. The small margin keeps a t that lands
        // just under the target from buying one step too many.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) world.Step(kFrame);
    }
    double Now() { return world.time().realtimeSinceStartup; }
    // Root mean square of the left side of the mix over [from, to) seconds.
    float MixRms(double from, double to) const {
        double sum = 0.0;
        const size_t a = static_cast<size_t>(from * engine::MixdownAudioDevice::kRate);
        const size_t b = static_cast<size_t>(to * engine::MixdownAudioDevice::kRate);
        // The samples of the two sides alternate, so i counts pairs and 2 * i is the left one. The
        // mix must already be rendered up to the end of the range, and the range must not be
        // empty, since its length is the divisor.
        for (size_t i = a; i < b; ++i) sum += mix->mix()[2 * i] * mix->mix()[2 * i];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
    }
    // Keeps the order of the device's list. The results point at its records, not at copies, so
    // callers ask again after more sounds have played.
    std::vector<const engine::PlayRecord*> PlaysFrom(const std::string& source) const {
        std::vector<const engine::PlayRecord*> out;
        for (const engine::PlayRecord& r : mix->plays()) {
            if (r.source == source) out.push_back(&r);
        }
        return out;
    }

    engine::World world;
    engine::MixdownAudioDevice* mix = nullptr;
};

TEST_F(LevelSound, TheFightMusicStartsWithTheLevelAndLoopsPastItsEnd) {
    const engine::PlayRecord* music = mix->LastPlayOf("music_street_fight");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->group, engine::AudioGroup::Music);
    const float length = GameObject::Find("InGameMusic")->GetComponent<engine::AudioSource>()->clip->length();
    // The tap panel holds the game's time, not the music's.
    for (double t = 0.0; t < length + 2.0; t += 0.25) world.Step(0.25);
    // The samples exist only as far as the mix has been rendered, so this comes before MixRms
    // reads them.
    mix->MixUntil(Now());
    EXPECT_TRUE(mix->IsPlaying(music->voice, Now()));
    // The run lasted two seconds beyond the clip, so this window lies wholly after the first pass
    // and inside the rendered part.
    EXPECT_GT(MixRms(length + 0.5, length + 1.5), 0.02f) << "heard again after its first pass";
    EXPECT_EQ(mix->CountPlays("music_street_fight"), 1) << "one play, going round";
}

TEST_F(LevelSound, TheCrowdCallsOutEveryTenSecondsInItsOrderAndTheTrafficDrivesItsRouteAndBack) {
    // The level waits frozen for the tap; without this message game time would stand still and the
    // cars with it.
    GameObject::Find("GameStarter")->SendMessage("start_the_game");
    std::vector<moving_car_script*> cars = world.FindObjectsOfType<moving_car_script>();
    ASSERT_EQ(cars.size(), 2u);
    moving_car_script& car = *cars.front();
    const float startX = car.transform().position().x;
    const float endX = car.position.front()->position().x;
    std::vector<float> xs;
    // One sample a second: 42 seconds leave room for five calls ten seconds apart and for the
    // car's way out and back.
    for (int second = 0; second < 42; ++second) {
        Run(1.0);
        xs.push_back(car.transform().position().x);
    }
    const std::vector<const engine::PlayRecord*> calls = PlaysFrom("CrowdVoiceOvers");
    ASSERT_GE(calls.size(), 5u);
    // Clips 1 to 3 of five may open; then 1, 2, 3, 0 and round; the last is never called.
    const std::vector<std::string> order = {"crowd_cheer", "crowd_ooh", "crowd_chant", "crowd_go"};
    EXPECT_NE(calls[0]->clip, "crowd_go");
    EXPECT_NE(calls[0]->clip, "crowd_boo");
    // Call 1 must be crowd_cheer, call 4 crowd_go, and call 5 wraps to crowd_cheer, since (5 - 1)
    // % 4 is 0. The second call may follow the opening one at once; from then on the gap is at
    // least ten seconds.
    for (size_t i = 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i]->clip, order[(i - 1) % order.size()]) << "call " << i;
        EXPECT_GE(calls[i]->startTime - calls[i - 1]->startTime, i == 1 ? 0.0 : 10.0 - 1e-6) << "call " << i;
    }
    EXPECT_NEAR(calls[2]->startTime - calls[1]->startTime, 10.0, 0.5) << "game time runs at about real time here";

    // Out to the end of its route, then back the way it came.
    const float direction = endX < startX ? -1.0f : 1.0f;
    // The samples are one second apart, so their difference equals the speed, signed by the
    // direction of the route.
    EXPECT_NEAR(xs[1] - xs[0], direction * car.speed, 0.5f);
    // Ends on the last sample that still moved outward: for 0, 5, 10, 8 on a rightward route that
    // is index 2.
    size_t turn = 0;
    while (turn + 1 < xs.size() && (xs[turn + 1] - xs[turn]) * direction > 0.0f) ++turn;
    EXPECT_NEAR(xs[turn], endX, car.speed) << "turned at the end of the route, within a second of driving";
    ASSERT_LT(turn + 2, xs.size());
    // The step from turn to turn + 1 may contain the turn itself, so the return is measured one
    // sample later.
    EXPECT_LT((xs[turn + 2] - xs[turn + 1]) * direction, 0.0f) << "drives back";
    EXPECT_TRUE(mix->IsPlaying(PlaysFrom("Traffic Car").front()->voice, Now())) << "its engine hums all the while";
}

TEST_F(LevelSound, TheCameraPlaysEachUiSoundOnceOnlyWhileEffectsAreOn) {
    struct Call {
        const char* message;
        std::vector<std::string> clips;
    };
    const Call calls[] = {
        {"Click", {"ui_click"}},
        {"back_press", {"ui_back"}},
        {"buy_press", {"ui_buy"}},
        {"play_btn_pressed", {"ui_play"}},
        {"play_mission_accomplish_sound", {"crowd_cheer"}},
        {"play_player_killed_sound", {"crowd_boo", "death_voice"}},
    };
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    for (const float volume : {0.5f, 0.0f}) {
        GameManager1::sound_volume = volume;
        for (const Call& c : calls) {
            SCOPED_TRACE(std::string(c.message) + (volume > 0.0f ? " with effects on" : " with effects off"));
            // Records pile up over the calls, so each call is judged by how many it adds.
            const size_t before = PlaysFrom("Main Camera").size();
            camera->SendMessage(c.message);
            const std::vector<const engine::PlayRecord*> after = PlaysFrom("Main Camera");
            ASSERT_EQ(after.size(), before + (volume > 0.0f ? 1 : 0));
            if (volume > 0.0f) {
                // Any clip of the list will do; the killed sound may be either of two.
                EXPECT_NE(std::find(c.clips.begin(), c.clips.end(), after.back()->clip), c.clips.end());
            }
        }
    }
}

TEST_F(LevelSound, EveryAudioSourceOfTheFightFollowsTheSavedVolumes) {
    // The two values differ from each other, so a source that follows the wrong one is caught.
    engine::PlayerPrefs::SetFloat("music_value", 0.8f);
    engine::PlayerPrefs::SetFloat("sound_value", 0.3f);
    GameObject::Find("GameStarter")->SendMessage("start_the_game");
    Run(8.0);
    int music = 0, effects = 0;
    for (const auto& object : world.objects()) {
        // The sound library's positional one-shots play at the library's own effect volume.
        if (object->GetComponent<TimeToLive>()) continue;
        // Another mode's camera waits switched off; its follower sets it as it comes on.
        if (!object->activeInHierarchy()) continue;
        // An object may carry several sources; they share the object's one follower.
        for (engine::AudioSource* source : object->GetComponents<engine::AudioSource>()) {
            SCOPED_TRACE(object->name);
            const music_sound_on_off* follower = object->GetComponent<music_sound_on_off>();
            ASSERT_NE(follower, nullptr) << "an audio source without a volume follower";
            EXPECT_FLOAT_EQ(source->volume(), follower->isMusic ? 0.8f : 0.3f);
            // Counting guards against an empty pass: with no sources found, the checks above would
            // never run.
            ++(follower->isMusic ? music : effects);
        }
    }
    EXPECT_EQ(music, 1) << "the fight music";
    EXPECT_GE(effects, 7) << "camera, library, vocals, crowd, voice-overs, boss, fighter's voice, traffic";
}

}  // namespace
