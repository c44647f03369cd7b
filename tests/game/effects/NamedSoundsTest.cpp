// Named sounds: the library, the class-wide facade, the volumes and the small helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/Registration.h"
#include "game/effects/AudioPlayer.h"
#include "game/effects/GameManager1.h"
#include "game/effects/GlobalAudioPlayer.h"
#include "game/effects/TimeToLive.h"
#include "game/match/PlaySFXOnStart.h"

using engine::PlayerPrefs;

namespace {

constexpr float kFrame = 0.02f;

// Builds a clip of constant samples at 22050 a second, so 0.2 seconds is 4410 samples. The length
// matters: the lifetime of a positional sound is checked against it.
engine::AudioClipPtr Clip(const char* name, float seconds = 0.2f) {
    return std::make_shared<engine::AudioClip>(name, 22050, std::vector<float>(static_cast<size_t>(seconds * 22050), 0.1f));
}

// The defaults describe a plain effect: no waiting time between calls and no loop.
AudioItem Item(const char* name, std::vector<engine::AudioClipPtr> clips, float minTime = 0.0f, bool loop = false) {
    AudioItem item;
    item.name = name;
    item.clip = std::move(clips);
    item.MinTimeBetweenCall = minTime;
    item.loop = loop;
    return item;
}

class NamedSoundsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
        PlayerPrefs::Use(nullptr);
        device = &engine::AudioSystem::UseNullDevice();
        // These volumes are shared by the whole class and would carry over from one test to the
        // next. They start above zero because a sound volume of 0 silences effects.
        GameManager1::music_volume = 0.5f;
        GameManager1::sound_volume = 0.5f;
        engine::Random::Seed(11);
    }

    // A library with its own 2D source, woken with the given items.
    AudioPlayer& Library(std::vector<AudioItem> items) {
        // Waking is held back until EndBuild, so the library finds its source and its item list
        // already in place. Adding the component outside this bracket would wake it with an empty
        // list.
        world.BeginBuild();
        engine::GameObject& go = world.CreateGameObject("AudioPlayer");
        go.AddComponent<engine::AudioSource>().playOnAwake = false;
        AudioPlayer& player = go.AddComponent<AudioPlayer>();
        player.AudioList = std::move(items);
        world.EndBuild();
        return player;
    }

    void Run(float seconds) {
        // The small margin keeps accumulated rounding from adding an extra frame: 0.26 seconds
        // gives 13 frames.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }

    // Sound objects of this name in play: a short sound's pooled voice is switched off when done.
    int Objects(const std::string& name) const {
        // Destroyed and inactive objects are left out, because a finished voice stays in the
        // world, switched off, for the next sound.
        return static_cast<int>(std::count_if(world.objects().begin(), world.objects().end(), [&](const auto& o) {
            return o->name == name && !o->isDestroyed() && o->activeInHierarchy();
        }));
    }

    engine::World world;
    engine::NullAudioDevice* device = nullptr;
};

TEST_F(NamedSoundsTest, VolumesComeFromTheSavedValuesAndMissingOnesAreWrittenAsAHalf) {
    struct Case {
        const char* label;
        bool saved;
        float music, sound;
    };
    // The saved sound volume of 0 checks that a stored zero is kept and not treated as a missing
    // value.
    for (const Case c : {Case{"absent", false, 0.5f, 0.5f}, Case{"saved", true, 0.8f, 0.0f}}) {
        SCOPED_TRACE(c.label);
        PlayerPrefs::Use(nullptr);
        if (c.saved) {
            PlayerPrefs::SetFloat("music_value", c.music);
            PlayerPrefs::SetFloat("sound_value", c.sound);
        }
        // -1 is a value neither case expects, so a match below proves that the waking component
        // wrote the volumes. The same value serves as the fallback when reading the saved
        // settings, which shows that missing entries were really stored.
        GameManager1::music_volume = GameManager1::sound_volume = -1.0f;
        GameManager1& volumes = world.CreateGameObject("Volumes").AddComponent<GameManager1>();
        EXPECT_FLOAT_EQ(GameManager1::music_volume, c.music);
        EXPECT_FLOAT_EQ(volumes.value, c.music);
        EXPECT_FLOAT_EQ(GameManager1::sound_volume, c.sound);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_value", -1.0f), c.music);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound_value", -1.0f), c.sound);
    }
}

TEST_F(NamedSoundsTest, AWakingLibraryRegistersAndTakesItsSourceAndTheConfiguredVolumes) {
    AudioPlayer& first = Library({});
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer.get(), &first);
    AudioPlayer& second = Library({});
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer.get(), &second);
    EXPECT_EQ(second.source.get(), second.GetComponent<engine::AudioSource>());
    // content/resources/GameSettings.json
    EXPECT_FLOAT_EQ(second.musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(second.sfxVolume, 0.9f);

    // The second library took over the registration when it woke. Destroying it empties the
    // reference, and the first library, though still in the world, is not put back.
    world.Destroy(&second.gameObject());
    world.Step(kFrame);
    GlobalAudioPlayer::PlaySFX("anything");  // the registered library is gone: nothing, no crash
    EXPECT_FALSE(GlobalAudioPlayer::audioPlayer);
}

TEST_F(NamedSoundsTest, ATwoDimensionalRequestPlaysEveryItemOfThatName) {
    Library({Item("Hit", {Clip("hit_a")}), Item("Other", {Clip("other")}), Item("Hit", {Clip("hit_b")})});
    GlobalAudioPlayer::PlaySFX("Hit");
    EXPECT_EQ(device->CountPlays("hit_a"), 1);
    EXPECT_EQ(device->CountPlays("hit_b"), 1);
    EXPECT_EQ(device->CountPlays("other"), 0);
    const engine::PlayRecord* p = device->LastPlayOf("hit_b");
    // The volume is the library's own effects volume of 0.9; the class-wide 0.5 is not multiplied
    // in. A spatial blend of 0 and the source name show that the sound came from the library's own
    // source.
    EXPECT_FLOAT_EQ(p->volume, 0.9f);
    EXPECT_FLOAT_EQ(p->spatialBlend, 0.0f);
    EXPECT_EQ(p->source, "AudioPlayer");

    GlobalAudioPlayer::PlaySFX("Hit");  // no time limit in 2D
    EXPECT_EQ(device->CountPlays("hit_a"), 2);
}

TEST_F(NamedSoundsTest, RequestsThatCannotPlayDoNothing) {
    GlobalAudioPlayer::PlaySFX("Hit");  // no library yet
    GlobalAudioPlayer::PlaySFXAtPosition("Hit", {0, 0, 0});
    GlobalAudioPlayer::PlayMusic("Theme");
    // The item with an empty name does have a clip, so an empty request must be refused for its
    // name and not because nothing matches. The other two names cover an unknown item and an item
    // without clips.
    Library({Item("Hit", {Clip("hit")}), Item("Empty", {}), Item("", {Clip("unnamed")})});
    for (const char* name : {"", "Nothing", "Empty"}) {
        SCOPED_TRACE(name);
        GlobalAudioPlayer::PlaySFX(name);
        GlobalAudioPlayer::PlaySFXAtPosition(name, {1, 0, 0});
    }
    Run(kFrame);
    EXPECT_TRUE(device->plays().empty());
    EXPECT_EQ(Objects(""), 0);
    EXPECT_EQ(Objects("Empty"), 0);
    EXPECT_EQ(Objects("Music"), 0);
}

TEST_F(NamedSoundsTest, APositionalSoundIsAShortLivedObjectAtThePlace) {
    AudioPlayer& library = Library({Item("Punch", {Clip("punch", 0.3f)})});
    // Set to a known group so that the check below shows the voice taking over the group of the
    // library's source.
    library.source->outputGroup = engine::AudioGroup::Master;
    engine::GameObject& fighter = world.CreateGameObject("Fighter");
    fighter.transform().SetPosition({2.0f, 0.0f, 0.0f});
    Run(1.0f);
    GlobalAudioPlayer::PlaySFXAtPosition("Punch", {3.0f, 1.0f, 0.5f}, &fighter.transform());

    engine::GameObject* voice = fighter.transform().Find("Punch") ? &fighter.transform().Find("Punch")->gameObject() : nullptr;
    ASSERT_NE(voice, nullptr);
    // The voice is a child of the fighter at x = 2, yet the position asked for is a world
    // position. Treated as local it would end up at x = 5.
    EXPECT_EQ(voice->transform().position(), glm::vec3(3.0f, 1.0f, 0.5f));
    const engine::AudioSource* source = voice->GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance, 4.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.9f);
    EXPECT_EQ(source->outputGroup, engine::AudioGroup::Master);
    EXPECT_TRUE(source->isPlaying());
    // The lifetime equals the clip length. After 0.26 seconds the voice is therefore still there,
    // and after another 0.1 it has been switched off.
    EXPECT_FLOAT_EQ(voice->GetComponent<TimeToLive>()->LifeTime, 0.3f);
    EXPECT_EQ(device->CountPlays("punch"), 1);

    Run(0.26f);
    EXPECT_EQ(Objects("Punch"), 1);
    Run(0.1f);
    EXPECT_EQ(Objects("Punch"), 0);

    // The parked voice still counts as an object in the world, so an unchanged total proves that
    // it was used again, even though this request names no parent.
    const size_t objects = world.objects().size();
    GlobalAudioPlayer::PlaySFXAtPosition("Punch", {-1.0f, 0.0f, 0.0f});
    EXPECT_EQ(world.objects().size(), objects) << "the next one plays from the parked voice";
    EXPECT_EQ(Objects("Punch"), 1);
    EXPECT_EQ(device->CountPlays("punch"), 2);
}

TEST_F(NamedSoundsTest, MinTimeBetweenCallLetsOnePlayThroughPerInterval) {
    // The second item has no waiting time of its own, so it would sound on the blocked request if
    // the search went on past the first item.
    Library({Item("Step", {Clip("step")}, 0.5f), Item("Step", {Clip("step_echo")})});
    Run(1.0f);
    GlobalAudioPlayer::PlaySFXAtPosition("Step", {0, 0, 0});
    Run(0.3f);
    GlobalAudioPlayer::PlaySFXAtPosition("Step", {0, 0, 0});
    EXPECT_EQ(device->CountPlays("step"), 1);
    // The blocked item stops the whole request: the later one of the same name is not tried.
    EXPECT_EQ(device->CountPlays("step_echo"), 1);

    // The request at 1.3 seconds came 0.3 after the first play and was blocked. This one at 1.6 is
    // 0.6 after it, past the limit of 0.5; the blocked request did not restart the wait.
    Run(0.3f);
    GlobalAudioPlayer::PlaySFXAtPosition("Step", {0, 0, 0});
    EXPECT_EQ(device->CountPlays("step"), 2);
    EXPECT_EQ(device->CountPlays("step_echo"), 2);
}

TEST_F(NamedSoundsTest, ALoopingPositionalSoundStays) {
    Library({Item("Engine", {Clip("engine")}, 0.0f, true)});
    GlobalAudioPlayer::PlaySFXAtPosition("Engine", {0, 0, 0});
    // Two seconds is ten times the clip's length, so a voice with a lifetime would be gone by now.
    Run(2.0f);
    ASSERT_EQ(Objects("Engine"), 1);
    const engine::GameObject* voice = world.Find("Engine");
    EXPECT_EQ(voice->GetComponent<TimeToLive>(), nullptr);
    EXPECT_TRUE(voice->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(NamedSoundsTest, ZeroEffectVolumeSilencesEffectsButNotMusic) {
    Library({Item("Hit", {Clip("hit")}), Item("Theme", {Clip("theme", 2.0f), Clip("theme_b")})});
    Run(1.0f);
    // Zero works as a switch for effects in both 2D and positional requests. The positional
    // request must not even create an object.
    GameManager1::sound_volume = 0.0f;
    GlobalAudioPlayer::PlaySFX("Hit");
    GlobalAudioPlayer::PlaySFXAtPosition("Hit", {0, 0, 0});
    GlobalAudioPlayer::PlayMusic("Theme");
    EXPECT_EQ(device->CountPlays("hit"), 0);
    EXPECT_EQ(Objects("Hit"), 0);

    const engine::PlayRecord* music = device->LastPlayOf("theme");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    // Music plays at the library's music volume of 0.7, not at the class-wide 0.5, and from an
    // object of its own named Music.
    EXPECT_FLOAT_EQ(music->volume, 0.7f);
    EXPECT_EQ(music->group, engine::AudioGroup::Music);
    EXPECT_EQ(music->source, "Music");
    EXPECT_EQ(device->CountPlays("theme_b"), 0);  // music takes the first clip
}

TEST_F(NamedSoundsTest, TheClipIsDrawnFromTheSeededGenerator) {
    Library({Item("Punch", {Clip("p1"), Clip("p2"), Clip("p3")})});
    // Seeds the generator, clears the record and notes the clip of each of thirty requests.
    // Reading the last play is enough because a single item has this name, so one request makes
    // one play.
    const auto draw = [&](uint64_t seed) {
        engine::Random::Seed(seed);
        device->ClearRecord(1e9);
        std::vector<std::string> picks;
        for (int i = 0; i < 30; ++i) {
            GlobalAudioPlayer::PlaySFX("Punch");
            picks.push_back(device->plays().back().clip);
        }
        return picks;
    };
    const auto first = draw(5);
    EXPECT_EQ(draw(5), first);
    EXPECT_NE(draw(6), first);
    // Thirty draws leave ample room for all three clips to turn up. The seeds are fixed, so the
    // outcome is the same on each run.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"p1", "p2", "p3"}));
}

TEST_F(NamedSoundsTest, PlaySFXOnStartPlaysAtItsOwnPlaceAttachedToItself) {
    Library({Item("Bell", {Clip("bell")})});
    engine::GameObject& crate = world.CreateGameObject("Crate");
    crate.transform().SetPosition({-4.0f, 0.5f, 1.0f});
    // The name is set after the component has been added, so the sound must wait for the first
    // step. The check for zero plays before that step would fail if it were played on waking.
    crate.AddComponent<PlaySFXOnStart>().sfx = "Bell";
    EXPECT_EQ(device->CountPlays("bell"), 0);
    world.Step(kFrame);
    EXPECT_EQ(device->CountPlays("bell"), 1);
    engine::Transform* voice = crate.transform().Find("Bell");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->position(), glm::vec3(-4.0f, 0.5f, 1.0f));
}

TEST_F(NamedSoundsTest, TheShippedLibraryHasTheSoundsTheFightersPlay) {
    engine::GameObject& go = world.Instantiate(world.scenes().Prefab("sound_library"));
    const AudioPlayer* library = go.GetComponent<AudioPlayer>();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer.get(), library);
    EXPECT_NE(go.GetComponent<GameManager1>(), nullptr);
    // A set is enough because several items may share a name, and a request then plays all of
    // them.
    std::set<std::string> names;
    for (const AudioItem& item : library->AudioList) {
        SCOPED_TRACE(item.name);
        EXPECT_FALSE(item.clip.empty());
        // A clip that could not be loaded would be a null entry in the list, which the check for
        // emptiness alone would miss.
        for (const auto& clip : item.clip) EXPECT_TRUE(clip);
        names.insert(item.name);
    }
    // The printed name tells which sound is absent, as a missing item is otherwise silent: a
    // request for an unknown name does nothing.
    for (const char* needed : {"FootStep", "JumpVoice", "EnemyDeath", "DefendHit", "Drop", "EnemyGroundPunchHit",
                               "HitVoice", "KnockDownVoice", "DeathVoice", "PunchHit", "KickHit", "FightMusic"}) {
        EXPECT_TRUE(names.count(needed)) << needed;
    }
}

}  // namespace
