/*
 * Renders short sounds from inline JSON and checks them by measuring the samples instead of
 * comparing them with stored audio. A definition goes through SoundDefinitionParser and
 * SoundSynthesizer in Render, and the clip that comes out is judged mostly by its RMS over a time
 * window, the place of its loudest sample or its upward zero crossings, which stand in for level,
 * envelope timing and pitch. The tests share only these helpers and constant text, so they can run
 * in any order.
 */
#include "engine/audio/SoundSynthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/SoundDefinitionParser.h"

namespace engine {
namespace {

AudioClip Render(const std::string& json) { return SoundSynthesizer::Render(SoundDefinitionParser::Parse(json, "test.json", "test")); }

// RMS of samples [from, to) seconds.
float RmsBetween(const AudioClip& clip, float from, float to) {
    const auto& s = clip.samples();
    const size_t a = static_cast<size_t>(from * clip.sampleRate());
    // Seconds become sample indices by truncation: 0.5 s at 44100 is index 22050. The end is held
    // to the clip's length; a start past the end leaves an empty window.
    const size_t b = std::min(s.size(), static_cast<size_t>(to * clip.sampleRate()));
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
    // An empty window reads 0 just as silence does, so a check for silence means something only
    // when its window lies inside the clip.
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

size_t IndexOfPeak(const AudioClip& clip) {
    size_t best = 0;
    for (size_t i = 0; i < clip.sampleCount(); ++i) {
        // The strict comparison keeps the first of several equal peaks; an empty clip gives 0.
        if (std::fabs(clip.samples()[i]) > std::fabs(clip.samples()[best])) best = i;
    }
    return best;
}

int UpwardZeroCrossings(const AudioClip& clip, float from, float to) {
    const size_t a = static_cast<size_t>(from * clip.sampleRate());
    const size_t b = static_cast<size_t>(to * clip.sampleRate());
    int n = 0;
    // A sine rises through zero once a cycle, so the count divided by the window's length is its
    // frequency. The end is not held to the clip's length, so callers must pass a window inside
    // the clip.
    for (size_t i = a + 1; i < b; ++i) n += (clip.samples()[i - 1] < 0.0f && clip.samples()[i] >= 0.0f) ? 1 : 0;
    return n;
}

const char* kNoisyHit = R"({"duration": 0.3, "seed": 5, "layers": [
    {"noise": "pink", "filters": [{"type": "lowpass", "cutoff": [[0, 4000], [0.2, 300]]}],
     "envelope": {"attack": 0.001, "decay": 0.2, "sustain": 0, "release": 0.05, "curve": 2}},
    {"osc": "saw", "frequency": [[0, 200], [0.1, 60]], "drive": 2}]})";

TEST(SoundSynthesizer, SameDefinitionGivesTheSameSamplesAndTheSeedChangesTheNoise) {
    const AudioClip a = Render(kNoisyHit);
    const AudioClip b = Render(kNoisyHit);
    EXPECT_EQ(a.samples(), b.samples());

    std::string reseeded = kNoisyHit;
    // The 9 is the length of the text searched for, quotes included. The search text must keep the
    // exact spacing of kNoisyHit: if find came back with npos, replace would throw.
    reseeded.replace(reseeded.find("\"seed\": 5"), 9, "\"seed\": 6");
    EXPECT_NE(Render(reseeded).samples(), a.samples());
}

TEST(SoundSynthesizer, LengthRateAndPeakFollowTheDefinition) {
    struct Case {
        const char* json;
        int rate;
        size_t samples;
        float peakDb;
    };
    // The first case names neither rate nor peak and so pins the defaults, 44100 and -3 dB. In the
    // second, 0.25 s at 22050 is 5512.5 samples, expected to round up to 5513. In the third, a
    // gain of 9 must still end at 0 dB.
    const Case cases[] = {
        {R"({"duration": 0.5, "layers": [{"osc": "sine", "frequency": 440}]})", 44100, 22050, -3.0f},
        {R"({"duration": 0.25, "sampleRate": 22050, "peak": -12, "layers": [{"noise": "white"}]})", 22050, 5513, -12.0f},
        {R"({"duration": 1, "peak": 0, "layers": [{"osc": "square", "frequency": 100, "gain": 9}]})", 44100, 44100, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const AudioClip clip = Render(c.json);
        EXPECT_EQ(clip.sampleRate(), c.rate);
        EXPECT_EQ(clip.sampleCount(), c.samples);
        EXPECT_NEAR(clip.PeakDb(), c.peakDb, 0.01f);
        // The 0.01 dB tolerance alone would let a peak of about 1.001 pass, so full scale is held
        // separately.
        EXPECT_LE(clip.Peak(), 1.0f);
    }
}

TEST(SoundSynthesizer, EnvelopeRisesToItsPeakHoldsTheSustainAndReleasesToSilence) {
    // A 200 Hz sine: attack 0.05, decay 0.1 to half level, held, released over the last 0.1 s.
    const AudioClip clip = Render(R"({"duration": 0.6, "peak": 0, "layers": [{"osc": "sine", "frequency": 200,
        "envelope": {"attack": 0.05, "decay": 0.1, "sustain": 0.5, "release": 0.1}}]})");
    const float peakTime = static_cast<float>(IndexOfPeak(clip)) / clip.sampleRate();
    // The loudest crest comes where the attack ends. One cycle of 200 Hz lasts 5 ms, so a crest
    // lies within the tolerance.
    EXPECT_NEAR(peakTime, 0.05f, 0.005f);
    EXPECT_LT(RmsBetween(clip, 0.0f, 0.01f), 0.2f * RmsBetween(clip, 0.04f, 0.06f));
    const float sustained = RmsBetween(clip, 0.2f, 0.45f);
    // The window lies after the decay ends at 0.15 s and before the release starts at 0.5 s. A
    // sine's RMS is its amplitude over the square root of 2, so half level gives about 0.354.
    EXPECT_NEAR(sustained, 0.5f / std::sqrt(2.0f), 0.02f);
    EXPECT_LT(RmsBetween(clip, 0.57f, 0.6f), 0.2f * sustained);
    EXPECT_LT(std::fabs(clip.samples().back()), 1e-3f);
}

TEST(SoundSynthesizer, LayersStartAtTheirOffsetAndPitchSweeps) {
    const AudioClip clip = Render(R"({"duration": 1.0, "layers": [
        {"osc": "sine", "start": 0.5, "frequency": [[0, 100], [0.5, 400]]}]})");
    EXPECT_EQ(RmsBetween(clip, 0.0f, 0.49f), 0.0f);
    // Early in the sweep the tone is near 100 Hz, at its end near 400 Hz.
    EXPECT_NEAR(UpwardZeroCrossings(clip, 0.5f, 0.6f), 11, 2);
    // Both counts fit a sweep by equal ratios: 100 to 132 Hz in its first tenth of a second makes
    // about 11.5 cycles, 303 to 400 Hz in its last about 35.
    EXPECT_NEAR(UpwardZeroCrossings(clip, 0.9f, 1.0f), 35, 2);
}

TEST(SoundSynthesizer, FiltersShapeTheSpectrum) {
    // Zero crossings of white noise track its bandwidth: the low-pass has far fewer.
    const AudioClip raw = Render(R"({"duration": 0.5, "seed": 1, "layers": [{"noise": "white"}]})");
    const AudioClip low = Render(R"({"duration": 0.5, "seed": 1, "layers": [{"noise": "white",
        "filters": [{"type": "lowpass", "cutoff": 500}]}]})");
    const AudioClip high = Render(R"({"duration": 0.5, "seed": 1, "layers": [{"noise": "white",
        "filters": [{"type": "highpass", "cutoff": 8000}]}]})");
    // The three definitions share a seed and differ only in their filters. The window leaves out
    // the first and last 50 ms.
    const int rawCrossings = UpwardZeroCrossings(raw, 0.05f, 0.45f);
    EXPECT_LT(UpwardZeroCrossings(low, 0.05f, 0.45f) * 5, rawCrossings);
    EXPECT_GT(UpwardZeroCrossings(high, 0.05f, 0.45f), rawCrossings);
}

TEST(SoundSynthesizer, MusicLastsItsStepsAndWrapsItsTailToTheStart) {
    // 120 bpm, 4 steps a beat, 1 bar: 16 steps of 0.125 s. Only the last step holds a
    // note, longer than a step, so what rings past the end must reappear at the start.
    const AudioClip clip = Render(R"({"music": {"tempo": 120, "bars": 1, "voices": [
        {"name": "v", "instrument": [{"osc": "saw", "ratio": 1, "duration": 0.3,
                                      "envelope": {"attack": 0.001, "release": 0.01}}],
         "pattern": ". . . . . . . . . . . . . . . A3"}]}})");
    EXPECT_EQ(clip.sampleCount(), 88200u);
    // The last step starts at 1.875 s and a 0.3 s note runs to 2.175 s, so about 0.175 s of it
    // must land at the start. The silent window below ends at 1.85 s, just before the note.
    EXPECT_GT(RmsBetween(clip, 0.0f, 0.15f), 0.1f);
    EXPECT_LT(RmsBetween(clip, 0.3f, 1.85f), 1e-3f);
    EXPECT_GT(RmsBetween(clip, 1.9f, 2.0f), 0.1f);
}

TEST(SoundSynthesizer, HoldsLengthenANoteAndShortPatternsRepeat) {
    // Energy counts how long a steady tone sounds: a note held 4 steps has 4 times the
    // energy of a 1-step note, and so does a 4-step pattern repeated over 16 steps.
    const auto energy = [](const char* pattern) {
        // Peak 0 brings each clip to the same loudest level, so the energies differ by sounding
        // time and not by gain.
        const std::string json = std::string(R"({"peak": 0, "music": {"tempo": 120, "bars": 1, "voices": [
            {"name": "v", "instrument": [{"osc": "sine", "frequency": 440, "envelope": {"attack": 0.002, "release": 0.002}}],
             "pattern": ")") + pattern + R"("}]}})";
        const AudioClip clip = Render(json);
        double sum = 0.0;
        for (float s : clip.samples()) sum += static_cast<double>(s) * s;
        return sum;
    };
    const double single = energy("x . . . . . . . . . . . . . . .");
    EXPECT_NEAR(energy("x - - - . . . . . . . . . . . .") / single, 4.0, 0.1);
    EXPECT_NEAR(energy("x . . .") / single, 4.0, 0.1);
}

TEST(SoundSynthesizer, LoopCrossfadeLeavesNoSeam) {
    const AudioClip clip = Render(R"({"duration": 1.0, "loop": true, "loopCrossfade": 0.2, "seed": 3,
        "layers": [{"noise": "brown", "filters": [{"type": "lowpass", "cutoff": 300}]}]})");
    const auto& s = clip.samples();
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // Played in a loop, the last sample is followed by the first. That jump may be little larger
    // than the biggest one between neighbours inside the clip; low-passed brown noise moves
    // slowly, so a seam would stand out.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 1.5f);
    EXPECT_EQ(s.size(), 44100u);
}

}  // namespace
}  // namespace engine
