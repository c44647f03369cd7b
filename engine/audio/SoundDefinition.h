#pragma once
// The parsed form of one content/audio/<name>.json file: plain records the synthesiser
// renders. The file format is described in SoundDefinitionParser.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A value over a layer's time: a constant, or breakpoints [seconds, value] joined
// linearly (gains) or geometrically (frequencies and cutoffs, so sweeps sound even).
struct SoundCurve {
    struct Point {
        float time = 0.0f;
        float value = 0.0f;
    };
    std::vector<Point> points;
    bool geometric = false;

    float At(float t) const;
};

struct SoundEnvelope {
    float attack = 0.001f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.005f;
    // Exponent of the decay and release segments: 1 is linear, larger falls faster at first.
    float curve = 1.0f;
};

enum class Waveform { Sine, Square, Saw, Triangle };
enum class NoiseColour { White, Pink, Brown };
enum class FilterKind { Lowpass, Highpass, Bandpass };
enum class TremoloShape { Sine, Random };

struct SoundFilter {
    FilterKind kind = FilterKind::Lowpass;
    SoundCurve cutoff;
    float q = 0.7071f;
};

struct SoundTremolo {
    float rate = 0.0f;
    float depth = 0.0f;
    TremoloShape shape = TremoloShape::Sine;
};

// One sound-making element: an oscillator or a noise source, shaped by its envelope,
// filter chain, tremolo and drive, placed at `start` in the sound.
struct SoundLayer {
    bool isNoise = false;
    Waveform waveform = Waveform::Sine;
    NoiseColour noise = NoiseColour::White;
    // Absolute frequency in Hz, or (inside a sequenced instrument) a multiple of the note.
    SoundCurve frequency;
    bool followsNote = false;
    float duty = 0.5f;
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;

    float start = 0.0f;
    // Unset: the rest of the sound, or the note's length inside an instrument.
    std::optional<float> duration;
    float gain = 1.0f;
    float drive = 0.0f;
    SoundEnvelope envelope;
    std::vector<SoundFilter> filters;
    SoundTremolo tremolo;
};

// One step of a sequenced voice.
struct SequenceStep {
    enum class Kind { Rest, Note, Hit, Hold };
    Kind kind = Kind::Rest;
    float frequency = 0.0f;
    float velocity = 1.0f;
};

struct SequenceVoice {
    std::string name;
    float gain = 1.0f;
    std::vector<SoundLayer> instrument;
    std::vector<SequenceStep> steps;
};

struct SoundMusic {
    float tempo = 120.0f;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    int bars = 1;
    float swing = 0.0f;
    std::vector<SequenceVoice> voices;

    int TotalSteps() const { return stepsPerBeat * beatsPerBar * bars; }
    float StepSeconds() const { return 60.0f / tempo / static_cast<float>(stepsPerBeat); }
};

struct SoundDefinition {
    std::string name;
    int sampleRate = 44100;
    float duration = 0.0f;
    // The rendered sound is scaled so its loudest sample sits at this level (dBFS).
    float peakDb = -3.0f;
    uint64_t seed = 0;
    bool loop = false;
    // Seconds of tail folded over the start so a looping sound has no seam.
    float loopCrossfade = 0.0f;
    std::vector<SoundLayer> layers;
    std::optional<SoundMusic> music;
};

}  // namespace engine
