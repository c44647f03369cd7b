#pragma once
// Text layout: UTF-8 in, positioned glyph quads out, in pixels with (0, 0) at the top-left
// corner of the text's rect and y growing downwards. Renderer-agnostic: a quad names its
// atlas page and UV rect; drawing them is the renderer's job. Right-to-left text is laid
// out as given, so Arabic goes through ArabicShaper first.
#include <limits>
#include <string_view>
#include <vector>

#include "engine/text/GlyphAtlas.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int pixelSize = 14;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    // Break lines at spaces (and between Chinese or Japanese characters) to fit the rect's
    // width; a word wider than the rect is broken between letters.
    bool wrap = false;
    // Distance between baselines, as a multiple of the font's line height.
    float lineSpacing = 1.0f;
    // Use the largest size from bestFitMaxSize down to bestFitMinSize at which the text
    // fits the rect (bestFitMinSize when none does); pixelSize is then ignored. Without
    // wrap, text too wide at the minimum is wrapped there; with wrap, a size that breaks
    // lines only between words wins over a larger one that splits a word.
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
};

struct GlyphQuad {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    int page = 0;
};

struct TextMetrics {
    // The widest line, trailing spaces left out.
    float width = 0.0f;
    // lineCount lines at the style's line spacing.
    float height = 0.0f;
    int lineCount = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    // The size used: the style's, or the one best fit chose.
    int pixelSize = 0;
    TextMetrics metrics;
    // Visible codepoints no font of the chain has (drawn as missing-glyph boxes).
    int missingGlyphs = 0;
    // The text block lies inside the rect.
    bool fits = true;
};

class TextLayout {
public:
    static constexpr float kNoWrap = std::numeric_limits<float>::infinity();

    // Lays text out in a rect of rectWidth x rectHeight pixels, rasterising glyphs into the
    // atlas as needed. Reuses out's storage, so a label relaid each frame allocates nothing.
    static void Layout(GlyphAtlas& atlas, std::string_view text, const TextStyle& style, float rectWidth,
                       float rectHeight, TextLayoutResult& out);
    static TextLayoutResult Layout(GlyphAtlas& atlas, std::string_view text, const TextStyle& style,
                                   float rectWidth, float rectHeight);

    // The size of the text block at a pixel size, lines broken to wrapWidth; draws nothing.
    static TextMetrics Measure(FontChain& fonts, std::string_view text, int pixelSize, float wrapWidth = kNoWrap,
                               float lineSpacing = 1.0f);

    // The size best fit picks for the style in the rect.
    static int BestFitSize(FontChain& fonts, std::string_view text, const TextStyle& style, float rectWidth,
                           float rectHeight);
};

}  // namespace engine
