/*
 * Turns text into lines and positioned glyph quads for a rectangle. Load decodes the text and
 * fetches glyph sources and kerning in design units once; Break scales them to one size and finds
 * the lines, so best fit can try many sizes without new font lookups. EmitQuads places the lines
 * of the last Break and is the one step that rasterises, which is why Measure and BestFitSize need
 * no atlas. The calls must run in that order on the composer, whose buffers are shared by all
 * layouts of a thread.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Tolerance in pixels, so that rounding in summed advances does not wrap or shrink text in a rect
// exactly as wide as its measured width.
constexpr float kFitSlack = 0.01f;

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == 0x00A0; }

// Controls, zero-width spaces and bidi marks take no room and have nothing to draw.
bool IsInvisible(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF;
}

// Chinese and Japanese are written without spaces: a line may break between any two of
// their characters.
bool IsIdeographic(char32_t cp) {
    // The first range includes kana and the third the fullwidth forms, so fullwidth Latin letters
    // also break anywhere. Hangul syllables lie outside and break at spaces.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Closing punctuation and the long-vowel mark never start a line.
bool NoBreakBefore(char32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A:
        case 0xFF1B: case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x30FC: case U',':
        case U'.': case U'!': case U'?': case U':': case U';': case U')':
            return true;
        default:
            return false;
    }
}

// A half-open range of codepoint indices: end is one past the last drawn character, and an empty
// line has begin equal to end.
struct Line {
    size_t begin = 0;
    size_t end = 0;  // trailing spaces excluded
    float width = 0.0f;
};

// The text of one layout call and the line breaks at one size, in buffers kept between
// calls.
class Composer {
public:
    // Keeps codepoints_, sources_ and kernUnits_ parallel by index. The chain is held by pointer
    // and read again by Break and EmitQuads, so it must outlive them.
    void Load(FontChain& fonts, std::string_view text) {
        fonts_ = &fonts;
        codepoints_.clear();
        Utf8::Decode(text, codepoints_);
        const size_t n = codepoints_.size();
        sources_.resize(n);
        kernUnits_.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            const char32_t cp = codepoints_[i];
            // An invisible codepoint gets font -1, hence no width and no quad. A tab is both space
            // and control, so it allows a break but takes no room.
            sources_[i] = IsInvisible(cp) ? GlyphSource{} : fonts.Find(cp);
            if (i > 0 && sources_[i - 1].font >= 0 && sources_[i].font >= 0) {
                kernUnits_[i] = fonts.KerningUnits(sources_[i - 1], sources_[i]);
            }
        }
    }

    // The last Break had to split a word between letters (no space or ideograph to break at).
    bool BrokeWord() const { return brokeWord_; }

    int MissingGlyphs() const {
        int missing = 0;
        for (size_t i = 0; i < codepoints_.size(); ++i) {
            if (!IsInvisible(codepoints_[i]) && !sources_[i].found) ++missing;
        }
        return missing;
    }

    // Greedy line breaking. With 10 pixels per character and a wrap width of 50, "abc def" reaches
    // 50 at d and would reach 60 at e; the space had set breakEnd to 3 and breakNext to 4, so [0,
    // 3) is emitted and measuring restarts at d. Empty text still gives one line, and text ending
    // in a newline gets an empty last line.
    TextMetrics Break(int pixelSize, float wrapWidth, float lineSpacing) {
        pixelSize_ = pixelSize;
        const size_t n = codepoints_.size();
        advance_.resize(n);
        kern_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const float scale = fonts_->Scale(sources_[i].font, pixelSize);
            advance_[i] = static_cast<float>(sources_[i].advanceUnits) * scale;
            kern_[i] = static_cast<float>(kernUnits_[i]) * scale;
        }
        lines_.clear();
        brokeWord_ = false;
        size_t lineStart = 0;
        size_t breakEnd = 0;   // where the line ends if broken at the last opportunity
        size_t breakNext = 0;  // where the next line then starts; 0 = no opportunity yet
        float width = 0.0f;
        bool inked = false;  // the line has more than leading spaces
        for (size_t i = 0; i < n; ++i) {
            const char32_t cp = codepoints_[i];
            if (cp == U'\n') {
                Emit(lineStart, i);
                lineStart = i + 1;
                breakNext = 0;
                width = 0.0f;
                inked = false;
                continue;
            }
            if (IsSpace(cp)) {
                // Leading spaces are no opportunity, as breaking there would emit a line with
                // nothing on it.
                if (inked) {
                    breakEnd = i;
                    breakNext = i + 1;
                }
                // Spaces are not tested against the wrap width: they may run past the edge, and
                // Emit trims them if the line ends there.
                width += Width(i, lineStart);
                continue;
            }
            // After a space the opportunity is already recorded, with the line ending before that
            // space, so it is not overwritten.
            if (i > lineStart && !NoBreakBefore(cp) && (IsIdeographic(cp) || IsIdeographic(codepoints_[i - 1])) &&
                !IsSpace(codepoints_[i - 1])) {
                breakEnd = i;
                breakNext = i;
            }
            // The first character of a line is exempt, so each line takes at least one and the
            // loop ends even for a wrap width of 0.
            if (i > lineStart && width + Width(i, lineStart) > wrapWidth + kFitSlack) {
                width = 0.0f;
                inked = false;
                if (breakNext > lineStart) {
                    // The carried-over part may itself be too wide: measure it afresh.
                    Emit(lineStart, breakEnd);
                    lineStart = breakNext;
                    breakNext = 0;
                    // The loop's increment brings i back to lineStart. There is no underflow,
                    // since breakNext was greater than the old lineStart.
                    i = lineStart - 1;
                    continue;
                }
                // No opportunity on this line, so it is cut before the current character, which
                // then opens the next one.
                Emit(lineStart, i);
                lineStart = i;
                brokeWord_ = true;
            }
            width += Width(i, lineStart);
            inked = true;
        }
        Emit(lineStart, n);
        TextMetrics metrics;
        metrics.lineCount = static_cast<int>(lines_.size());
        for (const Line& line : lines_) metrics.width = std::max(metrics.width, line.width);
        metrics.height = static_cast<float>(metrics.lineCount) * LineAdvance(lineSpacing);
        return metrics;
    }

    // Expects the last Break to have produced metrics, and the atlas to use the chain given to
    // Load. Text larger than the rect gets a negative offset when centred, so it spills equally on
    // both sides.
    void EmitQuads(GlyphAtlas& atlas, const TextStyle& style, float rectWidth, float rectHeight,
                   const TextMetrics& metrics, std::vector<GlyphQuad>& quads) {
        quads.clear();
        const float lineAdvance = LineAdvance(style.lineSpacing);
        float top = 0.0f;
        if (style.verticalAlign == TextVerticalAlign::Middle) top = (rectHeight - metrics.height) * 0.5f;
        if (style.verticalAlign == TextVerticalAlign::Bottom) top = rectHeight - metrics.height;
        const float ascender = fonts_->Ascender(pixelSize_);
        for (size_t l = 0; l < lines_.size(); ++l) {
            const Line& line = lines_[l];
            float left = 0.0f;
            if (style.align == TextAlign::Center) left = (rectWidth - line.width) * 0.5f;
            if (style.align == TextAlign::Right) left = rectWidth - line.width;
            // Whole pixels keep the coverage bitmaps sharp.
            const float baseline = std::round(top + ascender + static_cast<float>(l) * lineAdvance);
            float pen = std::round(left);
            for (size_t i = line.begin; i < line.end; ++i) {
                if (sources_[i].font < 0) continue;
                if (i > line.begin) pen += kern_[i];
                const AtlasGlyph& glyph = atlas.Get(codepoints_[i], pixelSize_);
                if (glyph.page >= 0) {
                    GlyphQuad quad;
                    // Only the quad is rounded while pen keeps its fraction, so errors do not add
                    // up. Advances of 7.4 put four glyphs at 0, 7, 15 and 22; rounding each
                    // advance would put the last at 21.
                    quad.x0 = std::round(pen) + static_cast<float>(glyph.bearingX);
                    quad.y0 = baseline - static_cast<float>(glyph.bearingY);
                    quad.x1 = quad.x0 + static_cast<float>(glyph.width);
                    quad.y1 = quad.y0 + static_cast<float>(glyph.height);
                    quad.u0 = glyph.u0;
                    quad.v0 = glyph.v0;
                    quad.u1 = glyph.u1;
                    quad.v1 = glyph.v1;
                    quad.page = glyph.page;
                    quads.push_back(quad);
                }
                pen += advance_[i];
            }
        }
    }

private:
    // A line's first character drops its kerning, because its partner sits on the line before.
    float Width(size_t i, size_t lineStart) const { return advance_[i] + (i > lineStart ? kern_[i] : 0.0f); }

    float LineAdvance(float lineSpacing) const { return fonts_->LineHeight(pixelSize_) * lineSpacing; }

    // Trims the end, then sums the width again without the spaces that Break had counted. Leading
    // spaces stay and take room.
    void Emit(size_t begin, size_t end) {
        while (end > begin && (IsSpace(codepoints_[end - 1]) || IsInvisible(codepoints_[end - 1]))) --end;
        Line line;
        line.begin = begin;
        line.end = end;
        for (size_t i = begin; i < end; ++i) line.width += Width(i, begin);
        lines_.push_back(line);
    }

    FontChain* fonts_ = nullptr;
    int pixelSize_ = 0;
    std::u32string codepoints_;
    std::vector<GlyphSource> sources_;
    std::vector<int32_t> kernUnits_;
    std::vector<float> advance_;
    std::vector<float> kern_;
    std::vector<Line> lines_;
    bool brokeWord_ = false;
};

// One composer per thread avoids both locks and repeated allocation. Each Load overwrites the last
// text, so a layout must finish before the next begins on the same thread.
Composer& SharedComposer() {
    thread_local Composer composer;
    return composer;
}

bool Fits(const TextMetrics& metrics, float rectWidth, float rectHeight) {
    return metrics.width <= rectWidth + kFitSlack && metrics.height <= rectHeight + kFitSlack;
}

// Tries sizes from the largest down; the first that fits wins. Unwrapped text shrinks to the
// minimum and only then wraps; wrapped text prefers a size whose lines break between words
// over a larger one that splits a word. The composer is left broken at the chosen size.
int ChooseBestFit(Composer& composer, const TextStyle& style, float rectWidth, float rectHeight,
                  TextMetrics& metrics) {
    const int high = GlyphAtlas::ClampPixelSize(style.bestFitMaxSize);
    // A minimum above the maximum is lowered to it, so the first loop below runs at least once and
    // sets metrics.
    const int low = std::min(GlyphAtlas::ClampPixelSize(style.bestFitMinSize), high);
    if (!style.wrap) {
        for (int size = high; size >= low; --size) {
            metrics = composer.Break(size, TextLayout::kNoWrap, style.lineSpacing);
            if (Fits(metrics, rectWidth, rectHeight)) return size;
        }
        // Too wide even at the smallest size: more lines rather than text past the rect.
        if (metrics.width > rectWidth + kFitSlack) metrics = composer.Break(low, rectWidth, style.lineSpacing);
        // When only the height is too great, the unwrapped lines from the last try at low stand,
        // since wrapping would add more.
        return low;
    }
    for (int size = high; size >= low; --size) {
        metrics = composer.Break(size, rectWidth, style.lineSpacing);
        if (Fits(metrics, rectWidth, rectHeight) && !composer.BrokeWord()) return size;
    }
    // Second pass, now accepting split words. It stops above low because low is the answer whether
    // or not it fits.
    for (int size = high; size > low; --size) {
        metrics = composer.Break(size, rectWidth, style.lineSpacing);
        if (Fits(metrics, rectWidth, rectHeight)) return size;
    }
    // Needed even though low was tried before: EmitQuads reads the lines of the most recent Break,
    // which may have been at another size.
    metrics = composer.Break(low, rectWidth, style.lineSpacing);
    return low;
}

}  // namespace

// out can be reused between calls: its quads are cleared but keep their capacity. When nothing
// fits, quads are still emitted and out.fits is false.
void TextLayout::Layout(GlyphAtlas& atlas, std::string_view text, const TextStyle& style, float rectWidth,
                        float rectHeight, TextLayoutResult& out) {
    Composer& composer = SharedComposer();
    composer.Load(atlas.fonts(), text);
    TextMetrics metrics;
    int size = 0;
    if (style.bestFit) {
        size = ChooseBestFit(composer, style, rectWidth, rectHeight, metrics);
    } else {
        size = GlyphAtlas::ClampPixelSize(style.pixelSize);
        metrics = composer.Break(size, style.wrap ? rectWidth : kNoWrap, style.lineSpacing);
    }
    composer.EmitQuads(atlas, style, rectWidth, rectHeight, metrics, out.quads);
    out.pixelSize = size;
    out.metrics = metrics;
    out.missingGlyphs = composer.MissingGlyphs();
    out.fits = Fits(metrics, rectWidth, rectHeight);
}

TextLayoutResult TextLayout::Layout(GlyphAtlas& atlas, std::string_view text, const TextStyle& style,
                                    float rectWidth, float rectHeight) {
    TextLayoutResult out;
    Layout(atlas, text, style, rectWidth, rectHeight, out);
    return out;
}

// Width is that of the widest line without trailing spaces; height is the line count times the
// scaled line height.
TextMetrics TextLayout::Measure(FontChain& fonts, std::string_view text, int pixelSize, float wrapWidth,
                                float lineSpacing) {
    Composer& composer = SharedComposer();
    composer.Load(fonts, text);
    return composer.Break(GlyphAtlas::ClampPixelSize(pixelSize), wrapWidth, lineSpacing);
}

// Runs the same search as Layout, so both settle on the same size for equal input; the metrics are
// discarded.
int TextLayout::BestFitSize(FontChain& fonts, std::string_view text, const TextStyle& style, float rectWidth,
                            float rectHeight) {
    Composer& composer = SharedComposer();
    composer.Load(fonts, text);
    TextMetrics metrics;
    return ChooseBestFit(composer, style, rectWidth, rectHeight, metrics);
}

}  // namespace engine
