/*
 * Stores a sound's samples and derives its length, levels and 16-bit form. LoadAsset parses the
 * definition at once but wraps the synthesis in a callback, which samples() runs on first read.
 * Peak, Rms and ToInt16 therefore trigger rendering, while length uses only the stored count and
 * rate.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/SoundDefinitionParser.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"

namespace engine {
namespace {
constexpr const char* kFolder = "audio/";

// Scenes name clips in their fields, so the loader must exist before any scene loads.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Assets::RegisterLoader<AudioClip>(&AudioClip::LoadAsset);
    return true;
}();
}  // namespace

// The count is read before the vector is moved from because sampleCount_ is declared ahead of
// samples_; keep that member order.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), sampleCount_(samples.size()), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount, std::function<std::vector<float>()> render)
    : name_(std::move(name)), sampleRate_(sampleRate), sampleCount_(sampleCount), render_(std::move(render)) {}

const std::vector<float>& AudioClip::samples() const {
    // A set render_ means the samples are still to be made. It is cleared only after it returns,
    // so a render that throws is tried again on the next read.
    if (render_) {
        samples_ = render_();
        render_ = nullptr;
    }
    return samples_;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& key) {
    // Rejects keys without the folder prefix, and the bare prefix with no name after it.
    if (key.rfind(kFolder, 0) != 0 || key.size() == std::string_view(kFolder).size()) {
        throw ContentError("@" + key, "", "audio clips are named \"@audio/<name>\"");
    }
    auto def = std::make_shared<const SoundDefinition>(SoundDefinitionParser::ParseFile(Content::Path(key + ".json")));
    // The callback shares ownership of the definition, which must outlive this function until
    // rendering.
    return std::make_shared<AudioClip>(def->name, def->sampleRate, SoundSynthesizer::SampleCount(*def),
                                       [def] { return SoundSynthesizer::Render(*def).samples(); });
}

float AudioClip::length() const {
    return sampleRate_ > 0 ? static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_) : 0.0f;
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioClip::PeakDb() const {
    const float peak = Peak();
    // A peak of 0.5 gives about -6 dB; zero is handled apart.
    return peak > 0.0f ? 20.0f * std::log10(peak) : -std::numeric_limits<float>::infinity();
}

float AudioClip::Rms() const {
    if (samples().empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples()) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples().size())));
}

std::vector<int16_t> AudioClip::ToInt16() const {
    const std::vector<float>& in = samples();
    std::vector<int16_t> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // Full scale maps to 32767 on both sides, so -1 becomes -32767.
        const float v = std::clamp(in[i], -1.0f, 1.0f) * 32767.0f;
        out[i] = static_cast<int16_t>(std::lround(v));
    }
    return out;
}

}  // namespace engine
