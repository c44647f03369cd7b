/*
 * Checks how a FontChain is filled by file, family or language, which font it picks for a
 * codepoint, and its metrics. Tests that add fonts build a chain of their own, while the others
 * only read the shared default chain. The expectations need DejaVu Sans and Droid Sans Fallback to
 * be available.
 */
#include "engine/text/FontChain.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/DefaultFonts.h"

namespace engine {
namespace {

// A codepoint that no font has also yields the first font's name, so this does not tell whether
// the glyph was found.
std::string FamilyOf(FontChain& chain, char32_t cp) { return chain.fontFamily(chain.Find(cp).font); }

TEST(FontChain, DefaultChainPutsDejaVuFirstAndDroidForChineseAndJapanese) {
    FontChain& chain = DefaultFonts::Chain();
    ASSERT_GE(chain.fontCount(), 2);
    EXPECT_EQ(chain.fontFamily(0), "DejaVu Sans");
    const std::pair<char32_t, const char*> cases[] = {
        {U'A', "DejaVu Sans"},    {0x0131, "DejaVu Sans"},  // Turkish dotless i
        {0x0416, "DejaVu Sans"},                             // Cyrillic
        {0xFEDF, "DejaVu Sans"},                             // Arabic presentation form
        {0x1EA5, "DejaVu Sans"},                             // Vietnamese a with circumflex and acute
        {0x73A9, "Droid Sans Fallback"},                     // Chinese
        {0x30EC, "Droid Sans Fallback"},                     // katakana
        {0xFF0C, "Droid Sans Fallback"},                     // full-width comma
    };
    for (const auto& [cp, family] : cases) EXPECT_EQ(FamilyOf(chain, cp), family) << std::hex << static_cast<uint32_t>(cp);
}

TEST(FontChain, LanguageLookupSkipsFontsThatLackTheLanguage) {
    FontChain chain;
    // fontconfig's best match for Chinese is DejaVu Sans, which has no Chinese glyphs.
    ASSERT_TRUE(chain.AddLanguage("zh"));
    EXPECT_EQ(chain.fontFamily(0), "Droid Sans Fallback");
}

TEST(FontChain, MissingFontsLogOneLineAndLeaveTheChainUsable) {
    FontChain chain;
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing and get the chain
        // as an argument.
        bool (*add)(FontChain&);
        const char* line;
    };
    const Case cases[] = {
        {[](FontChain& c) { return c.AddFile("/nonexistent/font.ttf"); }, "TEXT: cannot open font '/nonexistent/font.ttf'"},
        {[](FontChain& c) { return c.AddFile("/etc/hostname"); }, "TEXT: cannot open font '/etc/hostname'"},
        {[](FontChain& c) { return c.AddFamily("No Such Family Qz"); }, "TEXT: font 'No Such Family Qz' not found"},
        {[](FontChain& c) { return c.AddLanguage("qz"); }, "TEXT: no font for language 'qz'"},
    };
    // All cases use the same chain, so a failed call that still left a font behind would show in
    // the count of 0 below.
    for (const Case& c : cases) {
        Log::Clear();
        EXPECT_FALSE(c.add(chain));
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0], c.line);
    }
    EXPECT_EQ(chain.fontCount(), 0);
    // With no fonts at all there is no box to fall back on, so the font index is -1 instead of 0.
    const GlyphSource none = chain.Find(U'A');
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.font, -1);
    EXPECT_EQ(chain.LineHeight(20), 0.0f);
}

TEST(FontChain, AddingAFontFillsCodepointsThatWereMissing) {
    FontChain chain;
    ASSERT_TRUE(chain.AddFamily("DejaVu Sans"));
    // Asked before the second font is added, so a remembered miss must not hide the glyph
    // afterwards.
    EXPECT_FALSE(chain.Has(0x73A9));
    ASSERT_TRUE(chain.AddFamily("Droid Sans Fallback"));
    EXPECT_TRUE(chain.Has(0x73A9));
    // Adding a family that is already present succeeds without a second entry, so the count stays
    // at 2.
    EXPECT_TRUE(chain.AddFamily("DejaVu Sans"));
    EXPECT_EQ(chain.fontCount(), 2);
}

TEST(FontChain, MissingCodepointFallsBackToTheFirstFontsBox) {
    FontChain& chain = DefaultFonts::Chain();
    // This is a private-use codepoint at the very end of Unicode, which ordinary fonts leave
    // empty. Glyph 0 is the font's missing-glyph shape, and its positive advance means that the
    // box still takes up room in a line.
    const GlyphSource box = chain.Find(0x10FFFD);
    EXPECT_FALSE(box.found);
    EXPECT_EQ(box.font, 0);
    EXPECT_EQ(box.glyphIndex, 0u);
    EXPECT_GT(box.advanceUnits, 0);
}

TEST(FontChain, MetricsScaleWithPixelSize) {
    FontChain& chain = DefaultFonts::Chain();
    // Exact doubling would fail if heights were rounded to whole pixels at each size.
    EXPECT_FLOAT_EQ(chain.LineHeight(40), 2.0f * chain.LineHeight(20));
    EXPECT_GT(chain.Ascender(20), 0.0f);
    EXPECT_LT(chain.Descender(20), 0.0f);
    // The descender is negative, so subtracting it adds the part below the baseline. The sum may
    // differ from the line height by up to one pixel.
    EXPECT_NEAR(chain.Ascender(20) - chain.Descender(20), chain.LineHeight(20), 1.0f);
}

}  // namespace
}  // namespace engine
