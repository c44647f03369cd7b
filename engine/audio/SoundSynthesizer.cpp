/*
 * Renders a sound definition to samples and returns them as a clip scaled to a set peak. Render
 * starts from a zeroed buffer and fills it through RenderMusic or RenderLayers; both place sounds
 * with RenderLayer, which runs an oscillator or noise through filters, drive, tremolo and envelope
 * and adds the result. DC blocking, the loop fold, the end fade and scaling then follow in that
 * order. Noise seeds come from MixSeed, so no layer's noise depends on what was rendered before
 * it.
 */
#include "engine/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Sweeping filters recompute their coefficients this often; finer steps are inaudible.
constexpr int kFilterUpdateSamples = 16;
// Non-looping sounds fade out over their last few milliseconds so a cut never clicks.
constexpr float kEndFadeSeconds = 0.003f;
// The mix loses everything below this, so no sound carries a DC offset into the mixer.
constexpr float kDcBlockHz = 10.0f;

// splitmix64: a small seeded stream, so each layer has its own noise independent of the
// shared game generator and of the order in which clips are made.
class NoiseStream {
public:
    explicit NoiseStream(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    float Bipolar() { return static_cast<float>(Next() >> 40) / 8388608.0f - 1.0f; }

private:
    uint64_t state_;
};

// Derives a child seed from a parent and two indices. The multipliers differ, so (1, 0) and (0, 1)
// give different seeds.
uint64_t MixSeed(uint64_t seed, uint64_t a, uint64_t b) {
    NoiseStream s(seed ^ (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full));
    return s.Next();
}

class ColouredNoise {
public:
    ColouredNoise(NoiseColour colour, uint64_t seed) : colour_(colour), white_(seed) {}

    float Next() {
        const float w = white_.Bipolar();
        switch (colour_) {
            case NoiseColour::White:
                return w;
            case NoiseColour::Pink: {
                // Paul Kellet's economy filter: -3 dB per octave within half a dB.
                b0_ = 0.99765f * b0_ + w * 0.0990460f;
                b1_ = 0.96300f * b1_ + w * 0.2965164f;
                b2_ = 0.57000f * b2_ + w * 1.0526913f;
                return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
            }
            // Under constant full input this settles at 0.06 / (1 - 0.995) = 12, so brown noise is
            // not confined to [-1, 1].
            case NoiseColour::Brown:
                // Leaky so it never wanders off to a DC offset.
                b0_ = 0.995f * b0_ + w * 0.06f;
                return b0_;
        }
        return w;
    }

private:
    NoiseColour colour_;
    NoiseStream white_;
    float b0_ = 0.0f, b1_ = 0.0f, b2_ = 0.0f;
};

// RBJ cookbook biquad, transposed direct form II.
class Biquad {
public:
    // Leaves z1_ and z2_ alone, so a sweep can call it mid-sound without restarting the filter.
    // The cutoff is held below half the sample rate, where sin(w0) and alpha would reach 0 and the
    // filter would ring without decay. q must be above zero.
    void Set(FilterKind kind, float cutoff, float q, float sampleRate) {
        const float w0 = kTwoPi * std::min(cutoff, 0.49f * sampleRate) / sampleRate;
        const float c = std::cos(w0);
        const float alpha = std::sin(w0) / (2.0f * q);
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
        switch (kind) {
            case FilterKind::Lowpass:
                b0 = (1.0f - c) * 0.5f;
                b1 = 1.0f - c;
                b2 = b0;
                break;
            case FilterKind::Highpass:
                b0 = (1.0f + c) * 0.5f;
                b1 = -(1.0f + c);
                b2 = b0;
                break;
            case FilterKind::Bandpass:
                b0 = alpha;
                b1 = 0.0f;
                b2 = -alpha;
                break;
        }
        const float a0 = 1.0f + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2.0f * c / a0;
        a2_ = (1.0f - alpha) / a0;
    }

    float Process(float x) {
        const float y = b0_ * x + z1_;
        // z1_ needs the previous z2_, so these two updates cannot be swapped.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

// Smooths the step discontinuities of saw and square waves, which would otherwise alias.
float PolyBlep(float t, float dt) {
    // Both t and dt are in cycles, so the correction touches about one sample on each side of the
    // jump. For a saw, phase 0 gives -1 - (-1) = 0 and a phase just under 1 gives about 1 - 1 = 0,
    // so the two sides meet in the middle. dt must stay at or below 0.5, or the two windows
    // overlap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillate(Waveform w, float phase, float dt, float duty) {
    switch (w) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Saw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        case Waveform::Square: {
            float v = phase < duty ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            // The falling edge is at phase = duty, so the phase is shifted to make that point 0:
            // duty 0.25 at phase 0.25 gives fmod(1, 1) = 0.
            v -= PolyBlep(std::fmod(phase + 1.0f - duty, 1.0f), dt);
            return v;
        }
        case Waveform::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    }
    return 0.0f;
}

// Release multiplies whatever level the earlier stages give, so a short note can be released in
// mid-attack. A zero attack or decay skips its branch and is never divided by. A release longer
// than the duration is already under way at t = 0: duration 0.1 and release 0.4 put releaseStart
// at -0.3, so u starts at 0.75.
float EnvelopeAt(const SoundEnvelope& e, float t, float duration) {
    float level;
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        const float u = (t - e.attack) / e.decay;
        level = e.sustain + (1.0f - e.sustain) * std::pow(1.0f - u, e.curve);
    } else {
        level = e.sustain;
    }
    const float releaseStart = duration - e.release;
    if (t > releaseStart && e.release > 0.0f) {
        const float u = std::min(1.0f, (t - releaseStart) / e.release);
        level *= std::pow(1.0f - u, e.curve);
    }
    return level;
}

// A slow random wobble: cosine-eased steps between random levels, `rate` steps a second.
class RandomLfo {
public:
    RandomLfo(uint64_t seed, float rate, float sampleRate)
        : noise_(seed), stepSamples_(std::max(1.0f, sampleRate / rate)) {
        from_ = Unit();
        to_ = Unit();
    }

    float Next() {
        const float u = position_ / stepSamples_;
        const float eased = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * u);
        const float v = from_ + (to_ - from_) * eased;
        position_ += 1.0f;
        if (position_ >= stepSamples_) {
            // Subtracting instead of zeroing keeps the fraction: with 2.5 samples a step, the
            // steps last 3 and 2 samples in turn.
            position_ -= stepSamples_;
            from_ = to_;
            to_ = Unit();
        }
        return v;
    }

private:
    float Unit() { return 0.5f + 0.5f * noise_.Bipolar(); }

    NoiseStream noise_;
    float stepSamples_;
    float position_ = 0.0f;
    float from_ = 0.0f;
    float to_ = 0.0f;
};

struct LayerPlacement {
    float duration = 0.0f;
    float noteFrequency = 1.0f;
    float gain = 1.0f;
    uint64_t seed = 0;
    size_t offset = 0;
    // Samples past the end of the buffer wrap round to its start (music loops).
    bool wrap = false;
};

// Adds to `out` without clearing it, so overlapping notes sum. Phase, filters and noise start
// afresh on each call.
void RenderLayer(const SoundLayer& layer, const LayerPlacement& at, float sampleRate, std::vector<float>& out) {
    const size_t count = static_cast<size_t>(std::lround(at.duration * sampleRate));
    if (count == 0 || out.empty()) return;
    ColouredNoise noise(layer.noise, at.seed);
    std::vector<Biquad> filters(layer.filters.size());
    std::vector<bool> sweeping(layer.filters.size());
    for (size_t f = 0; f < layer.filters.size(); ++f) {
        sweeping[f] = layer.filters[f].cutoff.points.size() > 1;
        filters[f].Set(layer.filters[f].kind, layer.filters[f].cutoff.At(0.0f), layer.filters[f].q, sampleRate);
    }
    // A separate seed keeps the wobble from repeating the layer's noise values. The floor on the
    // rate avoids a division by zero in RandomLfo.
    RandomLfo wobble(MixSeed(at.seed, 7, 7), std::max(layer.tremolo.rate, 0.01f), sampleRate);
    // Keeps an input of 1 at 1 while raising quieter ones: with drive 2, 0.5 becomes tanh(1) /
    // tanh(2), about 0.79.
    const float driveNorm = layer.drive > 0.0f ? 1.0f / std::tanh(layer.drive) : 1.0f;
    const bool constantFrequency = layer.frequency.points.size() == 1;
    const float fixedFrequency = constantFrequency ? layer.frequency.At(0.0f) : 0.0f;
    float phase = 0.0f;

    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        float v;
        if (layer.isNoise) {
            v = noise.Next();
        } else {
            float f = constantFrequency ? fixedFrequency : layer.frequency.At(t);
            // Here the layer's frequency acts as a multiple of the note's: 2 with a 220 Hz note
            // gives 440 Hz.
            if (layer.followsNote) f *= at.noteFrequency;
            if (layer.vibratoDepth > 0.0f) f *= 1.0f + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t);
            // The cap keeps PolyBlep's windows apart and lets one subtraction bring phase back
            // below 1. Accumulating dt keeps the wave continuous while the pitch moves.
            const float dt = std::min(f / sampleRate, 0.49f);
            v = Oscillate(layer.waveform, phase, dt, layer.duty);
            phase += dt;
            if (phase >= 1.0f) phase -= 1.0f;
        }
        for (size_t f = 0; f < filters.size(); ++f) {
            if (sweeping[f] && i % kFilterUpdateSamples == 0) {
                filters[f].Set(layer.filters[f].kind, layer.filters[f].cutoff.At(t), layer.filters[f].q, sampleRate);
            }
            v = filters[f].Process(v);
        }
        if (layer.drive > 0.0f) v = std::tanh(layer.drive * v) * driveNorm;
        if (layer.tremolo.depth > 0.0f) {
            const float lfo = layer.tremolo.shape == TremoloShape::Sine
                                  ? 0.5f + 0.5f * std::sin(kTwoPi * layer.tremolo.rate * t)
                                  : wobble.Next();
            v *= 1.0f - layer.tremolo.depth * lfo;
        }
        v *= EnvelopeAt(layer.envelope, t, at.duration) * layer.gain * at.gain;

        size_t index = at.offset + i;
        if (index >= out.size()) {
            if (!at.wrap) break;
            index %= out.size();
        }
        out[index] += v;
    }
}

size_t ToSamples(float seconds, float sampleRate) { return static_cast<size_t>(std::lround(seconds * sampleRate)); }

void RenderLayers(const SoundDefinition& def, float sampleRate, std::vector<float>& out) {
    const float renderedSeconds = def.duration + def.loopCrossfade;
    for (size_t i = 0; i < def.layers.size(); ++i) {
        const SoundLayer& layer = def.layers[i];
        LayerPlacement at;
        // Without its own duration a layer runs to the end of the buffer, crossfade included, so
        // FoldLoopTail has sound to blend.
        at.duration = layer.duration.value_or(renderedSeconds - layer.start);
        at.seed = MixSeed(def.seed, i, 0);
        at.offset = ToSamples(layer.start, sampleRate);
        RenderLayer(layer, at, sampleRate, out);
    }
}

// Needs def.music to be set and each voice to have at least one step, since the pattern length is
// a divisor. Patterns of different lengths each repeat until the total is reached.
void RenderMusic(const SoundDefinition& def, float sampleRate, std::vector<float>& out) {
    const SoundMusic& m = *def.music;
    const int total = m.TotalSteps();
    const float step = m.StepSeconds();
    for (size_t v = 0; v < m.voices.size(); ++v) {
        const SequenceVoice& voice = m.voices[v];
        const int patternLength = static_cast<int>(voice.steps.size());
        for (int s = 0; s < total; ++s) {
            const SequenceStep& first = voice.steps[s % patternLength];
            if (first.kind != SequenceStep::Kind::Note && first.kind != SequenceStep::Kind::Hit) continue;
            // Holds extend a note across the pattern's repeat but not past the last step. Note,
            // Hold, Hold, Rest gives 3 steps, or 0.375 s at 0.125 s each. A Hold with no note
            // before it stays silent.
            int held = 1;
            while (s + held < total && voice.steps[(s + held) % patternLength].kind == SequenceStep::Kind::Hold) ++held;
            // Parity comes from the overall step, not the place in the pattern, so voices with
            // odd-length patterns swing on the same beats as the others.
            const float swingDelay = (s % 2 == 1) ? m.swing * step : 0.0f;
            const float noteStart = static_cast<float>(s) * step + swingDelay;
            for (size_t l = 0; l < voice.instrument.size(); ++l) {
                const SoundLayer& layer = voice.instrument[l];
                LayerPlacement at;
                at.duration = layer.duration.value_or(static_cast<float>(held) * step);
                at.noteFrequency = first.frequency;
                at.gain = voice.gain * first.velocity;
                at.seed = MixSeed(def.seed, (v << 16) | l, static_cast<uint64_t>(s) + 1);
                at.offset = ToSamples(noteStart + layer.start, sampleRate);
                at.wrap = true;
                RenderLayer(layer, at, sampleRate, out);
            }
        }
    }
}

// A looping sound primes the filter with one pass, so its state at the start is the state
// the loop's end leaves behind.
void BlockDc(std::vector<float>& samples, float sampleRate, bool primeWithLoop) {
    const float r = 1.0f - kTwoPi * kDcBlockHz / sampleRate;
    float x1 = 0.0f, y1 = 0.0f;
    if (primeWithLoop) {
        for (float s : samples) {
            y1 = s - x1 + r * y1;
            x1 = s;
        }
    }
    for (float& s : samples) {
        const float y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
}

// The tail past the loop point is faded in over the head, so the end runs into the start.
void FoldLoopTail(std::vector<float>& samples, size_t loopLength) {
    // Needs samples.size() to be at least loopLength, or this unsigned subtraction wraps. At i = 0
    // the tail sample stands alone, the one that followed samples[loopLength - 1], so the jump
    // back is continuous. With a fade of 4 the tail weighs 1, 0.75, 0.5, 0.25.
    const size_t fade = samples.size() - loopLength;
    for (size_t i = 0; i < fade; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] = samples[i] * u + samples[loopLength + i] * (1.0f - u);
    }
    samples.resize(loopLength);
}

}  // namespace

size_t SoundSynthesizer::SampleCount(const SoundDefinition& def) {
    return ToSamples(def.duration, static_cast<float>(def.sampleRate));
}

AudioClip SoundSynthesizer::Render(const SoundDefinition& def) {
    const float sampleRate = static_cast<float>(def.sampleRate);
    const size_t loopLength = SampleCount(def);
    std::vector<float> samples;
    if (def.music) {
        samples.assign(loopLength, 0.0f);
        RenderMusic(def, sampleRate, samples);
    } else {
        samples.assign(ToSamples(def.duration + def.loopCrossfade, sampleRate), 0.0f);
        RenderLayers(def, sampleRate, samples);
    }
    // Must come before the fold: the filter runs straight on into the tail, so the blended start
    // carries on from the loop's end. Music has no tail and is primed instead.
    BlockDc(samples, sampleRate, def.music.has_value());
    if (samples.size() > loopLength) FoldLoopTail(samples, loopLength);
    if (!def.loop) {
        const size_t fade = std::min(samples.size(), ToSamples(kEndFadeSeconds, sampleRate));
        // Counts back from the last sample, which is multiplied by 0. At 48000 Hz the fade is 144
        // samples.
        for (size_t i = 0; i < fade; ++i) {
            samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f) {
        // Scaling comes last so that no later step shifts the peak: peakDb -6 gives about 0.5.
        // Layer gains therefore matter relative to each other. Silence is skipped, as its peak of
        // 0 would be the divisor.
        const float scale = std::pow(10.0f, def.peakDb / 20.0f) / peak;
        for (float& s : samples) s *= scale;
    }
    return AudioClip(def.name, def.sampleRate, std::move(samples));
}

}  // namespace engine
