// Any text as a sound definition: it must either throw a ContentError or give a sound
// within the length limit whose samples, when rendered, are finite and within [-1, 1].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/SoundDefinitionParser.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"

namespace {
// Rendering is linear in the length; short sounds keep the runs fast, long ones are
// checked by their count only.
constexpr size_t kRenderedSamples = 1 << 14;
constexpr size_t kMostSamples = 48000 * 121;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SoundDefinition definition;
    try {
        definition = engine::SoundDefinitionParser::Parse(text, "fuzz.json", "fuzz");
    } catch (const engine::ContentError&) {
        return 0;
    } catch (const std::exception&) {
        std::abort();
    }
    const size_t count = engine::SoundSynthesizer::SampleCount(definition);
    if (count > kMostSamples) std::abort();
    if (count > kRenderedSamples) return 0;
    const engine::AudioClip clip = engine::SoundSynthesizer::Render(definition);
    if (clip.samples().size() != count) std::abort();
    for (float s : clip.samples()) {
        if (!std::isfinite(s) || std::fabs(s) > 1.0f) std::abort();
    }
    return 0;
}
