// Text costs paid when a label changes: Arabic shaping and laying a line out.
#include <benchmark/benchmark.h>

#include "engine/text/ArabicShaper.h"
#include "engine/text/DefaultFonts.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

// 40 characters each.
const char* const kArabicLine = "لقد فقدت، حاول مرة أخرى اكتمال المستوى 5";
const char* const kLatinLine = "LEVEL COMPLETED! 100 COINS ARE ADDED NOW";

// Counts decoded characters, not bytes, since an Arabic letter takes two bytes in UTF-8. On a
// mismatch the run is already marked as skipped, and the caller must return before its timing
// loop.
bool HasFortyCharacters(benchmark::State& state, const char* line) {
    if (engine::Utf8::Decode(line).size() == 40) return true;
    state.SkipWithError("the sample line is not 40 characters");
    return false;
}

void BM_ShapeArabicLine(benchmark::State& state) {
    if (!HasFortyCharacters(state, kArabicLine)) return;
    for (auto _ : state) benchmark::DoNotOptimize(engine::ArabicShaper::Shape(kArabicLine));
}
BENCHMARK(BM_ShapeArabicLine);

void BM_LayoutLatinLineWarmAtlas(benchmark::State& state) {
    if (!HasFortyCharacters(state, kLatinLine)) return;
    engine::GlyphAtlas& atlas = engine::DefaultFonts::Atlas();
    engine::TextStyle style;
    style.pixelSize = 32;
    style.align = engine::TextAlign::Center;
    engine::TextLayoutResult result;
    // An untimed layout with the same arguments puts the line's glyphs in the atlas first, so the
    // loop measures placing them. result is reused from one pass to the next.
    engine::TextLayout::Layout(atlas, kLatinLine, style, 1200, 100, result);
    for (auto _ : state) {
        engine::TextLayout::Layout(atlas, kLatinLine, style, 1200, 100, result);
        benchmark::DoNotOptimize(result.quads.data());
    }
}
BENCHMARK(BM_LayoutLatinLineWarmAtlas);

// Best fit may choose a size from 10 to 60 for a 300 by 80 box, with wrapping on. The untimed call
// uses the same line, style and box as the loop, so whatever sizes the search tries have been met
// before timing starts.
void BM_BestFitLatinLineWarmAtlas(benchmark::State& state) {
    engine::GlyphAtlas& atlas = engine::DefaultFonts::Atlas();
    engine::TextStyle style;
    style.bestFit = true;
    style.bestFitMinSize = 10;
    style.bestFitMaxSize = 60;
    style.wrap = true;
    engine::TextLayoutResult result;
    engine::TextLayout::Layout(atlas, kLatinLine, style, 300, 80, result);
    for (auto _ : state) {
        engine::TextLayout::Layout(atlas, kLatinLine, style, 300, 80, result);
        benchmark::DoNotOptimize(result.quads.data());
    }
}
BENCHMARK(BM_BestFitLatinLineWarmAtlas);

}  // namespace
