/*
 * Looks glyphs up in an atlas and checks the metrics returned, the pixels written and the pages
 * marked dirty. Every test builds its own atlas over the default font chain, so glyph counts, page
 * numbers and dirty flags start from nothing. The tests keep the returned references and compare
 * them by address, so a cached glyph must stay where it is while later lookups add glyphs and
 * pages.
 */
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/DefaultFonts.h"

namespace engine {
namespace {

// The rectangle is half-open, so x1 and y1 are excluded. Nothing is clipped: the caller must keep
// it inside the page.
int InkInside(const AtlasPage& page, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) ink += page.pixels[static_cast<size_t>(y) * page.width + x] != 0;
    }
    return ink;
}

TEST(GlyphAtlas, RasterisesAGlyphOnceWithItsMetricsAndMarksThePageDirty) {
    GlyphAtlas atlas(DefaultFonts::Chain());
    const AtlasGlyph& a = atlas.Get(U'A', 32);
    ASSERT_EQ(a.page, 0);
    EXPECT_TRUE(a.found);
    EXPECT_TRUE(atlas.dirty());
    EXPECT_GT(a.width, 15);
    EXPECT_GT(a.height, 15);
    EXPECT_NEAR(a.bearingY, 23, 2);  // the cap height of DejaVu Sans at 32 px
    // The advance keeps its fraction: 32 * 1401 / 2048 = 21.89, and a value rounded to 22 would
    // miss the tolerance.
    EXPECT_NEAR(a.advance, 32.0f * 1401.0f / 2048.0f, 0.01f);
    const AtlasPage& page = atlas.pages()[0];
    EXPECT_FLOAT_EQ(a.u0, static_cast<float>(a.x) / page.width);
    EXPECT_FLOAT_EQ(a.v1, static_cast<float>(a.y + a.height) / page.height);
    EXPECT_GT(InkInside(page, a.x, a.y, a.x + a.width, a.y + a.height), a.width * a.height / 5);
    // The padding row and column around the glyph stay empty.
    EXPECT_EQ(InkInside(page, a.x - 1, a.y - 1, a.x + a.width + 1, a.y + a.height + 1),
              InkInside(page, a.x, a.y, a.x + a.width, a.y + a.height));

    // With the page clean, the flag tells a cache hit from new work: size 32 leaves it clean,
    // while size 33 is a separate glyph and dirties it again.
    atlas.MarkClean(0);
    EXPECT_FALSE(atlas.dirty());
    EXPECT_EQ(&atlas.Get(U'A', 32), &a);
    EXPECT_FALSE(atlas.dirty());
    EXPECT_NE(&atlas.Get(U'A', 33), &a);
    EXPECT_TRUE(atlas.dirty());
    EXPECT_EQ(atlas.glyphCount(), 2);
}

TEST(GlyphAtlas, GlyphsDoNotOverlap) {
    GlyphAtlas atlas(DefaultFonts::Chain());
    std::vector<const AtlasGlyph*> glyphs;
    for (char32_t cp : std::u32string_view(U"Hello, Мир! 你好 لعب")) glyphs.push_back(&atlas.Get(cp, 24));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const AtlasGlyph& a = *glyphs[i];
            const AtlasGlyph& b = *glyphs[j];
            // Skips a repeated letter, such as the second l of Hello, which is the same cached
            // glyph, and glyphs without a bitmap or on different pages, which cannot collide.
            if (&a == &b || a.page < 0 || a.page != b.page) continue;
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST(GlyphAtlas, SpaceHasAnAdvanceButNoBitmap) {
    GlyphAtlas atlas(DefaultFonts::Chain());
    const AtlasGlyph& space = atlas.Get(U' ', 20);
    EXPECT_TRUE(space.found);
    EXPECT_EQ(space.page, -1);
    EXPECT_GT(space.advance, 4.0f);
    EXPECT_FALSE(atlas.dirty());
}

TEST(GlyphAtlas, PixelSizeIsClamped) {
    GlyphAtlas atlas(DefaultFonts::Chain());
    // Equal addresses show that the clamped size is what the glyph is cached under, so
    // out-of-range sizes add no duplicates.
    EXPECT_EQ(&atlas.Get(U'x', 0), &atlas.Get(U'x', GlyphAtlas::kMinPixelSize));
    EXPECT_EQ(&atlas.Get(U'x', -5), &atlas.Get(U'x', GlyphAtlas::kMinPixelSize));
    EXPECT_EQ(&atlas.Get(U'x', 100000), &atlas.Get(U'x', GlyphAtlas::kMaxPixelSize));
}

TEST(GlyphAtlas, OpensPagesWhenFullWithoutMovingGlyphsAndStopsAtTheCap) {
    // The test ends by counting log lines, so lines left by earlier tests must go first.
    Log::Clear();
    GlyphAtlas atlas(DefaultFonts::Chain());
    const AtlasGlyph& first = atlas.Get(0x4E00, GlyphAtlas::kMaxPixelSize);
    const AtlasGlyph copy = first;
    char32_t cp = 0x4E01;
    while (static_cast<int>(atlas.pages().size()) < 2) atlas.Get(cp++, GlyphAtlas::kMaxPixelSize);
    EXPECT_EQ(first.page, copy.page);
    EXPECT_EQ(first.x, copy.x);
    EXPECT_EQ(first.y, copy.y);
    EXPECT_TRUE(atlas.pages()[0].dirty);
    EXPECT_TRUE(atlas.pages()[1].dirty);

    // Stops on the first glyph that gets no page, with 200 as a bound against looping forever. The
    // lookup of cp + 1 below is then a second failure, and the single log line shows that the
    // warning is not repeated.
    for (int i = 0; i < 200 && atlas.Get(cp, GlyphAtlas::kMaxPixelSize).page >= 0; ++i) ++cp;
    EXPECT_EQ(static_cast<int>(atlas.pages().size()), GlyphAtlas::kMaxPages);
    const AtlasGlyph& overflow = atlas.Get(cp + 1, GlyphAtlas::kMaxPixelSize);
    EXPECT_EQ(overflow.page, -1);
    EXPECT_TRUE(overflow.found);
    EXPECT_GT(overflow.advance, 0.0f);
    int fullLines = 0;
    for (const std::string& line : Log::Lines()) fullLines += line.find("TEXT: glyph atlas full") == 0;
    EXPECT_EQ(fullLines, 1);
}

}  // namespace
}  // namespace engine
