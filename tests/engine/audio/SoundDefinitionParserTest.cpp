/*
 * Feeds small JSON texts to the sound definition parser. Bad input must throw a content error that
 * carries the file, a path to the offending value and a reason; good input must give a filled
 * definition with its defaults. Parse takes the text along with a file label and a sound name,
 * while ParseFile reads from disk and names the sound after the file's stem. For music the tests
 * look at the steps that a text pattern turns into.
 */
#include "engine/audio/SoundDefinitionParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/ContentError.h"

namespace engine {
namespace {

// The path is only a label and nothing is read from it; it comes back as the error's file().
SoundDefinition Parse(const std::string& json) { return SoundDefinitionParser::Parse(json, "content/audio/x.json", "x"); }

TEST(SoundDefinitionParser, BadDefinitionsNameTheirPathAndReason) {
    struct Case {
        const char* json;
        const char* path;
        const char* reason;
    };
    // The path is empty when the fault lies with the whole document, such as broken JSON, a number
    // too large to hold, or a missing choice between two keys. A missing required key is still
    // named, as in /duration. Positions count from 0, so /layers/0/frequency/1/0 is the time of
    // the second breakpoint, and in "x . Q3 ." the bad step is step 2. A pattern of three steps is
    // refused because 16 is not a multiple of 3, so it could not repeat evenly.
    const Case cases[] = {
        {R"({"duration": 0.1, "layers": [{"osc": "sine", "frequency": 440}],)", "", "not valid JSON"},
        {R"([1, 2])", "", "must be an object"},
        {R"({"duration": 1e999, "layers": [{"noise": "white"}]})", "", "not valid JSON"},
        {R"({"duration": 0.1, "layers": [{"osc": "sine", "frequency": 440}], "volume": 1})", "/volume", "unknown key"},
        {R"({"layers": [{"osc": "sine", "frequency": 440}]})", "/duration", "is required"},
        {R"({"duration": -1, "layers": [{"noise": "white"}]})", "/duration", "must be from"},
        {R"({"duration": 0.1})", "", "exactly one of \"layers\" and \"music\""},
        {R"({"duration": 0.1, "sampleRate": 48000, "layers": [{"noise": "white"}]})", "/sampleRate", "44100 or 22050"},
        {R"({"duration": 0.1, "peak": 3, "layers": [{"noise": "white"}]})", "/peak", "must be from"},
        {R"({"duration": 0.1, "layers": []})", "/layers", "at least 1"},
        {R"({"duration": 0.1, "layers": [{"gain": 1}]})", "/layers/0", "exactly one of \"osc\" and \"noise\""},
        {R"({"duration": 0.1, "layers": [{"osc": "sine"}]})", "/layers/0/frequency", "is required"},
        {R"({"duration": 0.1, "layers": [{"osc": "organ", "frequency": 1}]})", "/layers/0/osc", "one of sine, square"},
        {R"({"duration": 0.1, "layers": [{"noise": "blue"}]})", "/layers/0/noise", "one of white, pink, brown"},
        {R"({"duration": 0.1, "layers": [{"noise": "white", "frequency": 3}]})", "/layers/0/frequency", "only to an oscillator"},
        {R"({"duration": 0.1, "layers": [{"osc": "sine", "frequency": 440, "duty": 0.3}]})", "/layers/0/duty", "square"},
        {R"({"duration": 0.1, "layers": [{"osc": "sine", "ratio": 2}]})", "/layers/0/ratio", "instrument"},
        {R"({"duration": 0.1, "layers": [{"osc": "sine", "frequency": 30000}]})", "/layers/0/frequency", "must be from"},
        {R"({"duration": 0.1, "layers": [{"osc": "sine", "frequency": [[0, 100], [0, 200]]}]})",
         "/layers/0/frequency/1/0", "times must increase"},
        {R"({"duration": 0.1, "layers": [{"osc": "sine", "frequency": [[0, 100, 3]]}]})", "/layers/0/frequency/0",
         "[time, value] pair"},
        {R"({"duration": 0.1, "layers": [{"noise": "white", "envelope": {"sustain": 2}}]})",
         "/layers/0/envelope/sustain", "must be from"},
        {R"({"duration": 0.1, "layers": [{"noise": "white", "envelope": {"hold": 2}}]})", "/layers/0/envelope/hold",
         "unknown key"},
        {R"({"duration": 0.1, "layers": [{"noise": "white", "filters": [{"type": "notch", "cutoff": 100}]}]})",
         "/layers/0/filters/0/type", "lowpass"},
        {R"({"duration": 0.1, "layers": [{"noise": "white", "filters": [{"type": "lowpass"}]}]})",
         "/layers/0/filters/0/cutoff", "is required"},
        {R"({"duration": 0.1, "layers": [{"noise": "white"}, {"noise": "white", "start": 0.05, "duration": 0.1}]})",
         "/layers/1", "ends after the sound"},
        {R"({"duration": 0.1, "loopCrossfade": 0.02, "layers": [{"noise": "white"}]})", "/loopCrossfade",
         "only to a looping sound"},
        {R"({"duration": 0.1, "seed": -4, "layers": [{"noise": "white"}]})", "/seed", "whole number"},
        {R"({"duration": 1, "music": {"tempo": 120, "voices": []}})", "/duration", "length from its steps"},
        {R"({"music": {"voices": []}})", "/music/tempo", "is required"},
        {R"({"music": {"tempo": 120, "voices": []}})", "/music/voices", "at least 1"},
        {R"({"music": {"tempo": 120, "voices": [{"name": "b", "instrument": [{"osc": "saw", "ratio": 1}],
             "pattern": "x . . ."}]}})",
         "/music/voices/0/pattern", "follows notes"},
        {R"({"music": {"tempo": 120, "voices": [{"name": "b", "instrument": [{"noise": "white"}],
             "pattern": "x . Q3 ."}]}})",
         "/music/voices/0/pattern", "step 2: \"Q3\""},
        {R"({"music": {"tempo": 120, "voices": [{"name": "b", "instrument": [{"noise": "white"}],
             "pattern": "- x"}]}})",
         "/music/voices/0/pattern", "holds nothing"},
        {R"({"music": {"tempo": 120, "voices": [{"name": "b", "instrument": [{"noise": "white"}],
             "pattern": "x . ."}]}})",
         "/music/voices/0/pattern", "do not divide the music's 16"},
        {R"({"music": {"tempo": 120, "voices": [{"name": "b", "instrument": [{"noise": "white", "gain": "loud"}],
             "pattern": "x"}]}})",
         "/music/voices/0/instrument/0/gain", "must be a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Parse(c.json);
            // Reached only when the bad text was accepted; without this line a case that throws
            // nothing would pass.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "content/audio/x.json");
            EXPECT_EQ(e.path(), c.path);
            // File and path must match in full, but the reason only has to contain the fragment,
            // so the wording around it is free to change.
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(SoundDefinitionParser, UnreadableFileNamesTheFile) {
    try {
        SoundDefinitionParser::ParseFile("/nonexistent/audio/gone.json");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        // A file that cannot be read raises the same error type as bad content, so one handler
        // covers both.
        EXPECT_EQ(e.file(), "/nonexistent/audio/gone.json");
    }
}

TEST(SoundDefinitionParser, FileIsNamedAfterItsStemAndDefaultsApply) {
    const auto dir = std::filesystem::temp_directory_path() / "alley_audio_parser";
    std::filesystem::create_directories(dir);
    const auto file = dir / "thud.json";
    // The stream is a temporary that is destroyed at the end of this statement, so the text is
    // flushed and the file closed before ParseFile opens it.
    std::ofstream(file) << R"({"duration": 0.2, "layers": [{"osc": "sine", "frequency": [[0, 90], [0.1, 40]]}]})";
    const SoundDefinition def = SoundDefinitionParser::ParseFile(file.string());
    // Removed before the checks, so that a failed ASSERT, which leaves the test at once, does not
    // leave the directory behind.
    std::filesystem::remove_all(dir);

    EXPECT_EQ(def.name, "thud");
    EXPECT_EQ(def.sampleRate, 44100);
    EXPECT_EQ(def.peakDb, -3.0f);
    EXPECT_FALSE(def.loop);
    ASSERT_EQ(def.layers.size(), 1u);
    EXPECT_TRUE(def.layers[0].frequency.geometric);
    // Frequency glides by equal ratios in equal times. Halfway from 90 to 40 Hz it is at sqrt(90 *
    // 40) = 60, where a straight line would give 65.
    EXPECT_NEAR(def.layers[0].frequency.At(0.05f), std::sqrt(90.0f * 40.0f), 0.01f);
    // Without a seed each name still gets its own, fixed noise.
    const char* noise = R"({"duration": 0.2, "layers": [{"noise": "white"}]})";
    // The file label differs while the sound's name stays the same, which shows that the default
    // seed does not depend on the path.
    EXPECT_EQ(SoundDefinitionParser::Parse(noise, "a.json", "a").seed, SoundDefinitionParser::Parse(noise, "b.json", "a").seed);
    EXPECT_NE(SoundDefinitionParser::Parse(noise, "a.json", "a").seed, SoundDefinitionParser::Parse(noise, "b.json", "b").seed);
}

TEST(SoundDefinitionParser, PatternStepsReadNotesHitsHoldsAndRests) {
    // One bar of 4 beats at 2 steps each needs 8 steps. The bar line in the pattern is not a step,
    // so the eight remaining marks fill the bar exactly.
    const SoundDefinition def = Parse(R"({"music": {"tempo": 100, "stepsPerBeat": 2, "beatsPerBar": 4, "bars": 1,
        "voices": [{"name": "lead", "instrument": [{"osc": "square", "ratio": 1}],
                    "pattern": "A4 - | C#3 Bb2 . C0 B8 -"}]}})");
    ASSERT_TRUE(def.music.has_value());
    // The JSON does not ask for a loop; music loops without being told to.
    EXPECT_TRUE(def.loop);
    // The length follows from the steps: 8 steps at 0.6 s for a beat and 2 steps to the beat make
    // 2.4 s.
    EXPECT_NEAR(def.duration, 8 * 60.0f / 100.0f / 2.0f, 1e-5f);
    const auto& steps = def.music->voices[0].steps;
    ASSERT_EQ(steps.size(), 8u);
    using K = SequenceStep::Kind;
    // A name with an octave is a note, "-" holds the note before it, and "." is a rest.
    const K kinds[] = {K::Note, K::Hold, K::Note, K::Note, K::Rest, K::Note, K::Note, K::Hold};
    // Equal temperament with A4 at 440 Hz: C#3 is 20 semitones lower, 440 * 2^(-20/12) = 138.59.
    // The zeros only keep the places of holds and rests and are not compared.
    const float hz[] = {440.0f, 0.0f, 138.59f, 116.54f, 0.0f, 16.35f, 7902.13f, 0.0f};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].kind, kinds[i]);
        if (kinds[i] == K::Note) {
            // The tolerance is a tenth of a percent of the pitch, since no fixed one would suit
            // both 16 Hz and 7902 Hz. Neighbouring semitones are about 6 percent apart, so a wrong
            // note still fails.
            EXPECT_NEAR(steps[i].frequency, hz[i], hz[i] * 1e-3f);
        }
    }

    const SoundDefinition drums = Parse(R"({"music": {"tempo": 100, "bars": 1,
        "voices": [{"name": "hat", "instrument": [{"noise": "white", "duration": 0.05}], "pattern": "x X"}]}})");
    // A capital X is the stronger hit. Only the order of the two velocities is fixed here, so
    // their values can be tuned.
    EXPECT_LT(drums.music->voices[0].steps[0].velocity, drums.music->voices[0].steps[1].velocity);
}

}  // namespace
}  // namespace engine
