// Random bytes as UTF-8 through the Arabic shaper and the text layout: nothing may crash,
// the shaper's output must be well-formed UTF-8 and every quad must be finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/text/ArabicShaper.h"
#include "engine/text/DefaultFonts.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the options and the layout; the rest is the text.
    const uint8_t control = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    engine::ArabicShaper::Options options;
    options.dropHarakat = (control & 1) != 0;
    options.easternDigits = (control & 2) != 0;
    const std::string shaped = engine::ArabicShaper::Shape(text, options);
    if (!engine::Utf8::IsValid(shaped)) std::abort();

    engine::TextStyle style;
    style.pixelSize = 8 + (control >> 4);
    style.wrap = (control & 4) != 0;
    style.bestFit = (control & 8) != 0;
    style.bestFitMinSize = 6;
    style.bestFitMaxSize = 20;
    style.align = static_cast<engine::TextAlign>((control >> 4) % 3);
    style.verticalAlign = static_cast<engine::TextVerticalAlign>((control >> 6) % 3);
    const float width = static_cast<float>(control % 97);
    engine::TextLayoutResult result;
    for (std::string_view line : {std::string_view(shaped), text}) {
        engine::TextLayout::Layout(engine::DefaultFonts::Atlas(), line, style, width, 40.0f, result);
        for (const engine::GlyphQuad& q : result.quads) {
            if (!std::isfinite(q.x0) || !std::isfinite(q.y0) || !std::isfinite(q.x1) || !std::isfinite(q.y1)) {
                std::abort();
            }
        }
    }
    return 0;
}
