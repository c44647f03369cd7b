// Every sound definition we ship loads through the asset store and sounds like a usable
// game sound: not silent, not clipped, no DC offset, a sensible length, and loops that
// run into their own start without a click. With ALLEY_AUDIO_WAV_DIR set, each sound is
// also written there as a WAV file, to listen to or inspect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDefinitionParser.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Content.h"

namespace engine {
namespace {

std::vector<std::filesystem::path> ShippedDefinitions() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Path("audio"))) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ShippedSounds, EveryDefinitionLoadsAndIsAUsableSound) {
    const auto files = ShippedDefinitions();
    ASSERT_FALSE(files.empty());
    const char* wavDir = std::getenv("ALLEY_AUDIO_WAV_DIR");
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        const SoundDefinition def = SoundDefinitionParser::ParseFile(file.string());
        const AudioClipPtr clip = Assets::Load<AudioClip>("audio/" + name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->key, "audio/" + name);
        // The length is known before the samples are synthesised, and must agree with them.
        const size_t announced = clip->sampleCount();
        EXPECT_EQ(clip->samples().size(), announced);
        if (wavDir) {
            EXPECT_TRUE(WavFile::Write(*clip, std::string(wavDir) + "/" + name + ".wav"));
        }

        EXPECT_GE(clip->length(), 0.03f);
        // A music loop runs through its sections; every other sound is short.
        EXPECT_LE(clip->length(), def.music ? 60.0f : 20.0f);
        EXPECT_GT(clip->Rms(), 0.01f);
        EXPECT_LE(clip->PeakDb(), -0.5f);
        EXPECT_GE(clip->PeakDb(), -12.0f);

        double sum = 0.0;
        for (float s : clip->samples()) sum += s;
        EXPECT_LT(std::fabs(sum / static_cast<double>(clip->sampleCount())), 0.01);

        const auto& s = clip->samples();
        if (def.loop) {
            float typicalStep = 0.0f;
            for (size_t i = 1; i < s.size(); ++i) typicalStep = std::max(typicalStep, std::fabs(s[i] - s[i - 1]));
            EXPECT_LE(std::fabs(s.front() - s.back()), typicalStep);
        } else {
            EXPECT_LT(std::fabs(s.back()), 1e-3f);
        }
    }
}

TEST(ShippedSounds, TheSoundsTheGameNamesExist) {
    std::set<std::string> have;
    for (const auto& file : ShippedDefinitions()) have.insert(file.stem().string());
    const char* needed[] = {"punch1", "punch2", "punch3", "kick1", "whoosh1", "whoosh2", "body_drop", "defend_hit",
                            "footstep", "jump_voice1", "jump_voice2", "enemy_death", "ground_punch_hit", "bell",
                            "ui_click", "coin_pickup", "crowd_murmur", "car_pass", "fight_music",
                            "music_street_fight", "crowd_cheer", "crowd_ooh", "crowd_chant", "crowd_go", "crowd_boo",
                            "traffic_engine"};
    for (const char* n : needed) EXPECT_TRUE(have.count(n)) << n;
}

}  // namespace
}  // namespace engine
