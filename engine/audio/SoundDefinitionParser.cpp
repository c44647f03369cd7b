// Sound definition files: content/audio/<name>.json, one sound each, named by the stem.
//
// A sound is a sum of layers, or (for music) a sequence of notes played on instruments
// that are themselves lists of layers. Times are seconds, frequencies Hz, gains linear.
//
//   {
//     "sampleRate": 44100,        44100 (default) or 22050
//     "duration": 0.3,            required with "layers"; music takes its length from its steps
//     "peak": -3,                 the loudest sample lands at this dBFS (default -3, -40..0)
//     "seed": 7,                  noise seed (default: a hash of the name)
//     "loop": false,              meant to loop; music always loops
//     "loopCrossfade": 0.25,      with "loop" and "layers": tail seconds folded over the start
//     "layers": [LAYER, ...]      exactly one of "layers" and "music"
//     "music": MUSIC
//   }
//
//   LAYER = {
//     "osc": "sine" | "square" | "saw" | "triangle",   or   "noise": "white" | "pink" | "brown"
//     "frequency": CURVE,         with "osc": Hz
//     "ratio": CURVE,             with "osc", in an instrument instead of "frequency":
//                                 a multiple of the played note's frequency
//     "duty": 0.5,                square only, 0.05..0.95
//     "vibrato": {"rate": 5, "depth": 0.02},          Hz, fraction of the frequency
//     "start": 0,                 offset in the sound (in an instrument: from the note)
//     "duration": 0.2,            default: to the end of the sound (in an instrument: the note)
//     "gain": 1,
//     "drive": 0,                 tanh saturation: 0 is clean, 4 is hard
//     "envelope": {"attack": 0.001, "decay": 0, "sustain": 1, "release": 0.005, "curve": 1},
//                                 ADSR inside the layer's duration; release ends at its end;
//                                 curve is the exponent of decay and release (1 is linear)
//     "filters": [{"type": "lowpass" | "highpass" | "bandpass", "cutoff": CURVE, "q": 0.707}],
//                                 biquads in order; cutoff in Hz, below half the sample rate
//     "tremolo": {"rate": 4, "depth": 0.5, "shape": "sine" | "random"}
//   }
//
//   CURVE = number | [[time, value], ...]      breakpoints from the layer's start, times
//                                              increasing; frequencies and cutoffs sweep
//                                              geometrically, other values linearly
//
//   MUSIC = {
//     "tempo": 120, "stepsPerBeat": 4, "beatsPerBar": 4, "bars": 2,
//     "swing": 0,                 0..0.5 of a step: every second step is played late
//     "voices": [{"name": "bass", "gain": 1, "instrument": [LAYER, ...], "pattern": "..."}]
//   }
//
//   A pattern is whitespace-separated steps ("|" may mark bars and is skipped): "." rest,
//   "-" holds the previous note one more step, "x" a soft hit, "X" an accented hit, or a
//   note name such as "C2", "F#3", "Bb4" (A4 = 440 Hz). A pattern shorter than the music
//   repeats; its length must divide the music's steps. Hits play the instrument at its own
//   frequencies, so an instrument with "ratio" layers needs notes. Sound that rings past
//   the end of the loop wraps round to its start.
#include "engine/audio/SoundDefinitionParser.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/core/ContentError.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr float kMaxSeconds = 120.0f;

// A position in the document: the value there and its JSON path, for error messages.
class Node {
public:
    Node(const Json& value, std::string path, const std::string& file) : value_(value), path_(std::move(path)), file_(file) {}

    [[noreturn]] void Fail(const std::string& reason) const { throw ContentError(file_, path_, reason); }

    const Json& value() const { return value_; }
    const std::string& path() const { return path_; }

    bool Has(const char* key) const { return value_.contains(key); }

    Node Child(const char* key) const {
        if (!Has(key)) Node(value_, path_ + "/" + key, file_).Fail("is required");
        return Node(value_.at(key), path_ + "/" + key, file_);
    }

    Node Element(size_t i) const { return Node(value_.at(i), path_ + "/" + std::to_string(i), file_); }

    void RequireObject(std::initializer_list<const char*> allowed) const {
        if (!value_.is_object()) Fail("must be an object");
        for (auto it = value_.begin(); it != value_.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) Node(it.value(), path_ + "/" + it.key(), file_).Fail("unknown key");
        }
    }

    size_t RequireArray(size_t minSize) const {
        if (!value_.is_array()) Fail("must be an array");
        if (value_.size() < minSize) Fail("must have at least " + std::to_string(minSize) + " entries");
        return value_.size();
    }

    float AsNumber(float lo, float hi) const {
        if (!value_.is_number()) Fail("must be a number");
        const double v = value_.get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) Fail("must be from " + Format(lo) + " to " + Format(hi));
        return static_cast<float>(v);
    }

    float Number(const char* key, float fallback, float lo, float hi) const {
        return Has(key) ? Child(key).AsNumber(lo, hi) : fallback;
    }

    int Integer(const char* key, int fallback, int lo, int hi) const {
        if (!Has(key)) return fallback;
        const Node n = Child(key);
        if (!n.value_.is_number_integer()) n.Fail("must be an integer");
        const long long v = n.value_.get<long long>();
        if (v < lo || v > hi) n.Fail("must be from " + std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<int>(v);
    }

    bool Bool(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        const Node n = Child(key);
        if (!n.value_.is_boolean()) n.Fail("must be true or false");
        return n.value_.get<bool>();
    }

    std::string AsString() const {
        if (!value_.is_string()) Fail("must be a string");
        return value_.get<std::string>();
    }

    template <class E>
    E Choice(std::initializer_list<std::pair<const char*, E>> options) const {
        const std::string s = AsString();
        std::string names;
        for (const auto& [name, e] : options) {
            if (s == name) return e;
            names += names.empty() ? "" : ", ";
            names += name;
        }
        Fail("must be one of " + names);
    }

private:
    static std::string Format(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

    const Json& value_;
    std::string path_;
    const std::string& file_;
};

SoundCurve ParseCurve(const Node& n, float lo, float hi, bool geometric) {
    SoundCurve curve;
    curve.geometric = geometric;
    if (n.value().is_number()) {
        curve.points.push_back({0.0f, n.AsNumber(lo, hi)});
        return curve;
    }
    if (!n.value().is_array()) n.Fail("must be a number or a list of [time, value] points");
    const size_t count = n.RequireArray(1);
    for (size_t i = 0; i < count; ++i) {
        const Node p = n.Element(i);
        if (!p.value().is_array() || p.value().size() != 2) p.Fail("must be a [time, value] pair");
        const float t = p.Element(0).AsNumber(0.0f, kMaxSeconds);
        if (!curve.points.empty() && t <= curve.points.back().time) p.Element(0).Fail("times must increase");
        curve.points.push_back({t, p.Element(1).AsNumber(lo, hi)});
    }
    return curve;
}

SoundEnvelope ParseEnvelope(const Node& n) {
    n.RequireObject({"attack", "decay", "sustain", "release", "curve"});
    SoundEnvelope e;
    e.attack = n.Number("attack", e.attack, 0.0f, kMaxSeconds);
    e.decay = n.Number("decay", e.decay, 0.0f, kMaxSeconds);
    e.sustain = n.Number("sustain", e.sustain, 0.0f, 1.0f);
    e.release = n.Number("release", e.release, 0.0f, kMaxSeconds);
    e.curve = n.Number("curve", e.curve, 0.1f, 10.0f);
    return e;
}

SoundFilter ParseFilter(const Node& n, int sampleRate) {
    n.RequireObject({"type", "cutoff", "q"});
    SoundFilter f;
    f.kind = n.Child("type").Choice<FilterKind>(
        {{"lowpass", FilterKind::Lowpass}, {"highpass", FilterKind::Highpass}, {"bandpass", FilterKind::Bandpass}});
    f.cutoff = ParseCurve(n.Child("cutoff"), 10.0f, 0.49f * static_cast<float>(sampleRate), true);
    f.q = n.Number("q", f.q, 0.1f, 30.0f);
    return f;
}

SoundLayer ParseLayer(const Node& n, int sampleRate, bool inInstrument) {
    n.RequireObject({"osc", "noise", "frequency", "ratio", "duty", "vibrato", "start", "duration", "gain", "drive",
                     "envelope", "filters", "tremolo"});
    SoundLayer layer;
    const float nyquist = 0.49f * static_cast<float>(sampleRate);
    if (n.Has("osc") == n.Has("noise")) n.Fail("needs exactly one of \"osc\" and \"noise\"");
    if (n.Has("noise")) {
        layer.isNoise = true;
        layer.noise = n.Child("noise").Choice<NoiseColour>(
            {{"white", NoiseColour::White}, {"pink", NoiseColour::Pink}, {"brown", NoiseColour::Brown}});
        for (const char* key : {"frequency", "ratio", "duty", "vibrato"}) {
            if (n.Has(key)) n.Child(key).Fail("applies only to an oscillator");
        }
    } else {
        layer.waveform = n.Child("osc").Choice<Waveform>({{"sine", Waveform::Sine},
                                                          {"square", Waveform::Square},
                                                          {"saw", Waveform::Saw},
                                                          {"triangle", Waveform::Triangle}});
        if (n.Has("ratio")) {
            if (!inInstrument) n.Child("ratio").Fail("only an instrument layer follows a note");
            if (n.Has("frequency")) n.Fail("needs either \"frequency\" or \"ratio\", not both");
            layer.followsNote = true;
            layer.frequency = ParseCurve(n.Child("ratio"), 0.01f, 64.0f, true);
        } else {
            layer.frequency = ParseCurve(n.Child("frequency"), 1.0f, nyquist, true);
        }
        if (n.Has("duty")) {
            if (layer.waveform != Waveform::Square) n.Child("duty").Fail("applies only to a square wave");
            layer.duty = n.Child("duty").AsNumber(0.05f, 0.95f);
        }
        if (n.Has("vibrato")) {
            const Node v = n.Child("vibrato");
            v.RequireObject({"rate", "depth"});
            layer.vibratoRate = v.Child("rate").AsNumber(0.0f, 50.0f);
            layer.vibratoDepth = v.Child("depth").AsNumber(0.0f, 0.5f);
        }
    }
    layer.start = n.Number("start", 0.0f, 0.0f, kMaxSeconds);
    if (n.Has("duration")) layer.duration = n.Child("duration").AsNumber(0.001f, kMaxSeconds);
    layer.gain = n.Number("gain", 1.0f, 0.0f, 16.0f);
    layer.drive = n.Number("drive", 0.0f, 0.0f, 20.0f);
    if (n.Has("envelope")) layer.envelope = ParseEnvelope(n.Child("envelope"));
    if (n.Has("filters")) {
        const Node fs = n.Child("filters");
        const size_t count = fs.RequireArray(0);
        for (size_t i = 0; i < count; ++i) layer.filters.push_back(ParseFilter(fs.Element(i), sampleRate));
    }
    if (n.Has("tremolo")) {
        const Node t = n.Child("tremolo");
        t.RequireObject({"rate", "depth", "shape"});
        layer.tremolo.rate = t.Child("rate").AsNumber(0.01f, 50.0f);
        layer.tremolo.depth = t.Child("depth").AsNumber(0.0f, 1.0f);
        if (t.Has("shape")) {
            layer.tremolo.shape =
                t.Child("shape").Choice<TremoloShape>({{"sine", TremoloShape::Sine}, {"random", TremoloShape::Random}});
        }
    }
    return layer;
}

std::vector<SoundLayer> ParseLayers(const Node& n, int sampleRate, bool inInstrument) {
    std::vector<SoundLayer> layers;
    const size_t count = n.RequireArray(1);
    for (size_t i = 0; i < count; ++i) layers.push_back(ParseLayer(n.Element(i), sampleRate, inInstrument));
    return layers;
}

// Note names to Hz, equal temperament with A4 = 440; false when the token is no note.
bool NoteFrequency(const std::string& token, float& frequency) {
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return false;
    int semitone = kSemitoneOfLetter[token[0] - 'A'];
    size_t i = 1;
    if (token[i] == '#') {
        ++semitone;
        ++i;
    } else if (token[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return false;
    const int octave = token[i] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    frequency = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    return true;
}

std::vector<SequenceStep> ParsePattern(const Node& n, bool instrumentFollowsNotes) {
    std::vector<SequenceStep> steps;
    std::istringstream in(n.AsString());
    std::string token;
    while (in >> token) {
        if (token == "|") continue;
        SequenceStep step;
        if (token == ".") {
            step.kind = SequenceStep::Kind::Rest;
        } else if (token == "-") {
            if (steps.empty() || steps.back().kind == SequenceStep::Kind::Rest) {
                n.Fail("step " + std::to_string(steps.size()) + ": \"-\" holds nothing");
            }
            step.kind = SequenceStep::Kind::Hold;
        } else if (token == "x" || token == "X") {
            if (instrumentFollowsNotes) {
                n.Fail("step " + std::to_string(steps.size()) + ": the instrument follows notes, \"" + token +
                       "\" has none");
            }
            step.kind = SequenceStep::Kind::Hit;
            step.velocity = token == "X" ? 1.0f : 0.6f;
        } else if (NoteFrequency(token, step.frequency)) {
            step.kind = SequenceStep::Kind::Note;
        } else {
            n.Fail("step " + std::to_string(steps.size()) + ": \"" + token +
                   "\" is not a rest, hold, hit or note name");
        }
        steps.push_back(step);
    }
    if (steps.empty()) n.Fail("has no steps");
    return steps;
}

SoundMusic ParseMusic(const Node& n, int sampleRate) {
    n.RequireObject({"tempo", "stepsPerBeat", "beatsPerBar", "bars", "swing", "voices"});
    SoundMusic m;
    m.tempo = n.Child("tempo").AsNumber(30.0f, 300.0f);
    m.stepsPerBeat = n.Integer("stepsPerBeat", m.stepsPerBeat, 1, 16);
    m.beatsPerBar = n.Integer("beatsPerBar", m.beatsPerBar, 1, 16);
    m.bars = n.Integer("bars", m.bars, 1, 64);
    m.swing = n.Number("swing", 0.0f, 0.0f, 0.5f);
    if (static_cast<float>(m.TotalSteps()) * m.StepSeconds() > kMaxSeconds) n.Fail("is longer than 120 seconds");
    const Node vs = n.Child("voices");
    const size_t count = vs.RequireArray(1);
    for (size_t i = 0; i < count; ++i) {
        const Node v = vs.Element(i);
        v.RequireObject({"name", "gain", "instrument", "pattern"});
        SequenceVoice voice;
        voice.name = v.Child("name").AsString();
        voice.gain = v.Number("gain", 1.0f, 0.0f, 16.0f);
        voice.instrument = ParseLayers(v.Child("instrument"), sampleRate, true);
        bool follows = false;
        for (const SoundLayer& l : voice.instrument) follows = follows || l.followsNote;
        const Node pattern = v.Child("pattern");
        voice.steps = ParsePattern(pattern, follows);
        if (m.TotalSteps() % static_cast<int>(voice.steps.size()) != 0) {
            pattern.Fail(std::to_string(voice.steps.size()) + " steps do not divide the music's " +
                         std::to_string(m.TotalSteps()));
        }
        if (voice.steps.front().kind == SequenceStep::Kind::Hold) pattern.Fail("step 0: \"-\" holds nothing");
        m.voices.push_back(std::move(voice));
    }
    return m;
}

uint64_t HashName(const std::string& name) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

}  // namespace

SoundDefinition SoundDefinitionParser::Parse(std::string_view text, const std::string& file, const std::string& name) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {  // parse_error, or out_of_range for 1e999
        throw ContentError(file, "", std::string("not valid JSON: ") + e.what());
    }
    const Node root(doc, "", file);
    root.RequireObject({"sampleRate", "duration", "peak", "seed", "loop", "loopCrossfade", "layers", "music"});

    SoundDefinition def;
    def.name = name;
    def.sampleRate = root.Integer("sampleRate", 44100, 0, 1000000);
    if (def.sampleRate != 44100 && def.sampleRate != 22050) root.Child("sampleRate").Fail("must be 44100 or 22050");
    def.peakDb = root.Number("peak", -3.0f, -40.0f, 0.0f);
    if (root.Has("seed")) {
        const Node s = root.Child("seed");
        if (!s.value().is_number_unsigned()) s.Fail("must be a whole number >= 0");
        def.seed = s.value().get<uint64_t>();
    } else {
        def.seed = HashName(name);
    }
    def.loop = root.Bool("loop", false);

    if (root.Has("layers") == root.Has("music")) root.Fail("needs exactly one of \"layers\" and \"music\"");
    if (root.Has("music")) {
        if (root.Has("duration")) root.Child("duration").Fail("music takes its length from its steps");
        if (root.Has("loopCrossfade")) root.Child("loopCrossfade").Fail("music wraps its tail round instead");
        def.music = ParseMusic(root.Child("music"), def.sampleRate);
        def.loop = true;
        def.duration = static_cast<float>(def.music->TotalSteps()) * def.music->StepSeconds();
        return def;
    }

    def.duration = root.Child("duration").AsNumber(0.005f, kMaxSeconds);
    if (root.Has("loopCrossfade")) {
        const Node c = root.Child("loopCrossfade");
        if (!def.loop) c.Fail("applies only to a looping sound");
        def.loopCrossfade = c.AsNumber(0.0f, def.duration * 0.5f);
    }
    const Node layers = root.Child("layers");
    def.layers = ParseLayers(layers, def.sampleRate, false);
    for (size_t i = 0; i < def.layers.size(); ++i) {
        const SoundLayer& l = def.layers[i];
        const float end = l.start + l.duration.value_or(0.0f);
        if (l.start >= def.duration || end > def.duration + 1e-4f) {
            layers.Element(i).Fail("ends after the sound's " + std::to_string(def.duration) + " s");
        }
    }
    return def;
}

SoundDefinition SoundDefinitionParser::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, std::filesystem::path(path).stem().string());
}

}  // namespace engine
