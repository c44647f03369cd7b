/*
 * Checks measuring, wrapping, alignment, best fit and the quads produced, mostly against values
 * computed from the same fonts instead of stored pixel sizes. Measuring needs only the font chain,
 * while Layout takes the glyph atlas and also returns quads. Many tests therefore measure a text
 * first and use the result to size the rectangle they lay it out in. The atlas comes from
 * DefaultFonts and is not reset between tests, so no test here may assume that it starts empty.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/ArabicShaper.h"
#include "engine/text/DefaultFonts.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

FontChain& Fonts() { return DefaultFonts::Chain(); }
GlyphAtlas& Atlas() { return DefaultFonts::Atlas(); }

// The default of 20 is the pixel size used by the wrapping, stacking and alignment tests, which
// take their expected widths from here. Changing one means changing the others.
float Width(std::string_view text, int size = 20) { return TextLayout::Measure(Fonts(), text, size).width; }

struct LanguageLine {
    const char* language;
    // Owns its text because the Arabic entry is the result of a call to the shaper, not a literal.
    std::string text;
};

// One line per interface language, with the letters each one needs beyond plain ASCII.
const LanguageLine kLanguageLines[] = {
    {"English", "LEVEL COMPLETED! 100 COINS ARE ADDED TO YOUR TOTAL COINS"},
    {"Chinese", "等级完成，你输了，再试一次。玩 100"},
    {"Turkish", "Seviye tamamlandı, kaybettin, tekrar dene: ÇĞİÖŞÜ çğıöşü"},
    {"Russian", "Уровень пройден, ты проиграл, попробуй еще раз. Ёё"},
    {"Arabic", ArabicShaper::Shape("لقد فقدت ، حاول مرة أخرى اكتمال المستوى 25 سلام لعب")},
    {"Spanish", "Nivel completado, perdiste, ¡intenta de nuevo! ¿Ñandú? áéíóúü"},
    {"Vietnamese", "Cấp độ hoàn thành, bạn thua rồi, thử lại. Chơi Ữ ỹ đ"},
    {"Indonesian", "Level selesai, Anda kalah, coba lagi. Bermain"},
    {"Japanese", "レベル達成。失くしました、もう一度やり直してください。遊びます"},
};

// GoogleTest finds this overload through the namespace of the argument, so it must stay beside the
// type. Failures then show the language instead of raw bytes.
void PrintTo(const LanguageLine& c, std::ostream* os) { *os << c.language; }

class LanguageCoverage : public testing::TestWithParam<LanguageLine> {};

TEST_P(LanguageCoverage, EveryCodepointComesFromSomeFontOfTheChain) {
    const std::string& text = GetParam().text;
    for (char32_t cp : Utf8::Decode(text)) EXPECT_TRUE(Fonts().Has(cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
    TextStyle style;
    style.pixelSize = 24;
    // The rectangle is far wider than any of these lines at 24 px, so its width cannot force a
    // second line.
    const TextLayoutResult result = TextLayout::Layout(Atlas(), text, style, 4000, 100);
    EXPECT_EQ(result.missingGlyphs, 0);
    EXPECT_EQ(result.metrics.lineCount, 1);
    // Spaces produce no quad, so the count is lower than the number of codepoints. Half is a loose
    // bound that still catches text that mostly vanished.
    EXPECT_GT(result.quads.size(), Utf8::Decode(text).size() / 2);
    for (const GlyphQuad& q : result.quads) {
        EXPECT_LT(q.x0, q.x1);
        EXPECT_LT(q.y0, q.y1);
        EXPECT_GE(q.page, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageCoverage, testing::ValuesIn(kLanguageLines),
                         [](const testing::TestParamInfo<LanguageLine>& info) {
                             // GoogleTest builds the test name from this, so each language must be
                             // unique and made of letters and digits only.
                             return std::string(info.param.language);
                         });

TEST(TextLayout, MissingGlyphsAreCountedAndDrawnAsBoxes) {
    TextStyle style;
    // The \U escape takes exactly eight hex digits, so the final B is a letter of its own. The
    // three quads are A, the box and B.
    const TextLayoutResult result = TextLayout::Layout(Atlas(), "A\U0010FFFDB", style, 400, 100);
    EXPECT_EQ(result.missingGlyphs, 1);
    EXPECT_EQ(result.quads.size(), 3u);
}

// At 256 px eight font units make one pixel, so the pair must come out 131 / 8 = 16.375 pixels
// narrower than its letters measured apart.
TEST(TextLayout, KerningPullsPairsTogether) {
    // DejaVu Sans kerns A-V by -131 of its 2048 units per em.
    EXPECT_NEAR(Width("AV", 256), Width("A", 256) + Width("V", 256) - 131.0f / 8.0f, 0.01f);
}

struct WrapCase {
    const char* name;
    std::string text;
    bool wrap;
    std::string widthOf;  // the rect is as wide as this text
    // Only the number of lines and the widest of them are compared, so a wrong break that keeps
    // both would pass.
    std::vector<std::string> lines;
};

// In the closing punctuation case the rectangle holds three characters. Breaking after the third
// would put the comma first on the next line, so the third character moves down with it, giving
// lines of two, three and three characters. Long words are cut only where they overflow: CHARACTER
// in a rectangle as wide as CHAR gives CHAR, ACTE and R.
const WrapCase kWrapCases[] = {
    {"NoWrapKeepsOneLine", "RATE US FOR FUTURE UPDATES", false, "RATE", {"RATE US FOR FUTURE UPDATES"}},
    {"BreaksAtSpaces", "RATE US FOR FUTURE UPDATES", true, "FUTURE UPDATES", {"RATE US FOR", "FUTURE UPDATES"}},
    {"RunOfSpacesIsOneBreak", "RATE   US", true, "RATE", {"RATE", "US"}},
    {"NewlineAlwaysBreaks", "PLAY\nSTART", false, "P", {"PLAY", "START"}},
    {"EmptyLinesCount", "PLAY\n\nSTART", false, "P", {"PLAY", "", "START"}},
    {"TrailingSpacesTakeNoWidth", "OK   ", true, "OK", {"OK"}},
    {"LongWordBreaksBetweenLetters", "CHARACTER", true, "CHAR", {"CHAR", "ACTE", "R"}},
    {"WordAfterBreakIsMeasuredAgain", "A CHARACTER", true, "CHAR", {"A", "CHAR", "ACTE", "R"}},
    {"ChineseBreaksBetweenCharacters", "你输了再试一次", true, "你输了", {"你输了", "再试一", "次"}},
    {"ClosingPunctuationNeverStartsALine", "你输了，再试一次", true, "你输了", {"你输", "了，再", "试一次"}},
    {"JapaneseBreaksBetweenKana", "レベル達成", true, "レベル", {"レベル", "達成"}},
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksIntoTheExpectedLines) {
    const WrapCase& c = GetParam();
    // The extra half pixel keeps float rounding from breaking a line that is exactly as wide as
    // the rectangle.
    const float rectWidth = Width(c.widthOf) + 0.5f;
    const TextMetrics metrics = TextLayout::Measure(Fonts(), c.text, 20, c.wrap ? rectWidth : TextLayout::kNoWrap);
    float widest = 0.0f;
    // The block is as wide as its widest line, and an empty line adds no width but still counts
    // towards the height below.
    for (const std::string& line : c.lines) widest = std::max(widest, Width(line));
    EXPECT_EQ(metrics.lineCount, static_cast<int>(c.lines.size()));
    EXPECT_FLOAT_EQ(metrics.width, widest);
    EXPECT_FLOAT_EQ(metrics.height, c.lines.size() * Fonts().LineHeight(20));
}

INSTANTIATE_TEST_SUITE_P(Cases, Wrapping, testing::ValuesIn(kWrapCases),
                         [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(TextLayout, WrappedLinesAreStackedOneLineHeightApart) {
    TextStyle style;
    style.pixelSize = 20;
    style.wrap = true;
    // Only one AB fits per line, so the six quads form three lines of two, and quads 0, 2 and 4
    // are the A of each line. Comparing the same letter cancels out its bearing.
    const TextLayoutResult result = TextLayout::Layout(Atlas(), "AB AB AB", style, Width("AB") + 0.5f, 500);
    ASSERT_EQ(result.quads.size(), 6u);
    const float step = Fonts().LineHeight(20);
    EXPECT_NEAR(result.quads[2].y0 - result.quads[0].y0, step, 1.0f);
    EXPECT_NEAR(result.quads[4].y0 - result.quads[0].y0, 2.0f * step, 1.0f);
    EXPECT_FLOAT_EQ(result.quads[2].x0, result.quads[0].x0);
}

struct AlignCase {
    TextAlign align;
    TextVerticalAlign verticalAlign;
    float dx;  // fraction of the free width the text moves right
    float dy;  // fraction of the free height it moves down
};

const AlignCase kAlignCases[] = {
    {TextAlign::Left, TextVerticalAlign::Top, 0.0f, 0.0f},      {TextAlign::Center, TextVerticalAlign::Top, 0.5f, 0.0f},
    {TextAlign::Right, TextVerticalAlign::Top, 1.0f, 0.0f},     {TextAlign::Left, TextVerticalAlign::Middle, 0.0f, 0.5f},
    {TextAlign::Center, TextVerticalAlign::Middle, 0.5f, 0.5f}, {TextAlign::Right, TextVerticalAlign::Bottom, 1.0f, 1.0f},
};

TEST(TextLayout, AlignmentMovesEachLineByItsShareOfTheFreeSpace) {
    const std::string text = "PLAY\nSETTINGS";
    const float rectWidth = 300;
    const float rectHeight = 200;
    TextStyle style;
    style.pixelSize = 20;
    // Laid out with the default alignment. The first case, Left and Top with no shift, therefore
    // also checks that these are the defaults.
    const TextLayoutResult base = TextLayout::Layout(Atlas(), text, style, rectWidth, rectHeight);
    ASSERT_EQ(base.quads.size(), 12u);
    // Vertical alignment moves the block as a whole, so the free height is shared by both lines,
    // unlike the free width.
    const float freeHeight = rectHeight - base.metrics.height;
    for (const AlignCase& c : kAlignCases) {
        style.align = c.align;
        style.verticalAlign = c.verticalAlign;
        const TextLayoutResult moved = TextLayout::Layout(Atlas(), text, style, rectWidth, rectHeight);
        ASSERT_EQ(moved.quads.size(), base.quads.size());
        for (size_t i = 0; i < base.quads.size(); ++i) {
            // The newline gives no quad, so quads 0 to 3 are PLAY and 4 to 11 are SETTINGS. Each
            // line is shifted by its own free width: centring moves PLAY by half of 300 minus the
            // width of PLAY.
            const float lineWidth = Width(i < 4 ? "PLAY" : "SETTINGS");
            EXPECT_NEAR(moved.quads[i].x0 - base.quads[i].x0, c.dx * (rectWidth - lineWidth), 1.0f) << i;
            EXPECT_NEAR(moved.quads[i].y0 - base.quads[i].y0, c.dy * freeHeight, 1.0f) << i;
            // Alignment changes where a quad is drawn, not which part of the atlas it shows.
            EXPECT_EQ(moved.quads[i].u0, base.quads[i].u0);
        }
    }
}

TEST(TextLayout, QuadsSitOnTheBaselineWithTheGlyphsBitmap) {
    TextStyle style;
    style.pixelSize = 30;
    const TextLayoutResult result = TextLayout::Layout(Atlas(), "Ag", style, 300, 100);
    ASSERT_EQ(result.quads.size(), 2u);
    const AtlasGlyph& a = Atlas().Get(U'A', 30);
    const AtlasGlyph& g = Atlas().Get(U'g', 30);
    // The first baseline lies one ascender below the top of the rectangle, rounded to a whole
    // pixel. A bitmap starts bearingY above it and ends its own height further down.
    const float baseline = std::round(Fonts().Ascender(30));
    EXPECT_FLOAT_EQ(result.quads[0].y0, baseline - a.bearingY);
    EXPECT_FLOAT_EQ(result.quads[1].y1, baseline - g.bearingY + g.height);
    EXPECT_GT(result.quads[1].y1, baseline);  // the descender of g
    EXPECT_FLOAT_EQ(result.quads[1].x1 - result.quads[1].x0, static_cast<float>(g.width));
    EXPECT_FLOAT_EQ(result.quads[1].u1, g.u1);
    EXPECT_EQ(result.pixelSize, 30);
}

struct FitCase {
    const char* name;
    std::string text;
    bool wrap;
    float rectWidth;
    float rectHeight;
    int size;
    bool fits;
};

// Most rectangles are measured at the expected size, so that size just fits and the next one up
// does not. This needs the fonts, which is why the cases are built when the test runs. In the last
// case the text is too wide for one line even at size 10, so it is wrapped at that size and still
// counts as fitting.
std::vector<FitCase> FitCases() {
    const float tall = 1000.0f;
    return {
        {"EverythingFitsGivesTheMaximum", "OK", false, 1000, tall, 40, true},
        {"WidthDecides", "LEVEL COMPLETED", false, TextLayout::Measure(Fonts(), "LEVEL COMPLETED", 23).width, tall,
         23, true},
        {"HeightDecides", "LEVEL", false, 1000, Fonts().LineHeight(15), 15, true},
        {"NothingFitsGivesTheMinimum", "LEVEL COMPLETED", false, 5, 5, 10, false},
        {"WrapTradesWidthForLines", "RATE US FOR FUTURE UPDATES", true,
         TextLayout::Measure(Fonts(), "FUTURE UPDATES", 30).width, 2 * Fonts().LineHeight(30), 30, true},
        {"WrapKeepsWordsWholeOverALargerSize", "CONFIDENTIALITY", true,
         TextLayout::Measure(Fonts(), "CONFIDENTIALITY", 20).width, tall, 20, true},
        {"UnwrappedShrinksToTheMinimumThenWraps", "RATE US FOR FUTURE UPDATES", false,
         TextLayout::Measure(Fonts(), "FUTURE UPDATES", 10).width, 2 * Fonts().LineHeight(10), 10, true},
    };
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    for (const FitCase& c : FitCases()) {
        TextStyle style;
        // Lies outside the range of 10 to 40, so a layout that used it in place of the best fit
        // would be noticed.
        style.pixelSize = 77;
        style.wrap = c.wrap;
        style.bestFit = true;
        style.bestFitMinSize = 10;
        style.bestFitMaxSize = 40;
        EXPECT_EQ(TextLayout::BestFitSize(Fonts(), c.text, style, c.rectWidth, c.rectHeight), c.size) << c.name;
        // Layout must arrive at the same size as the direct call above and report it in its
        // result.
        const TextLayoutResult result = TextLayout::Layout(Atlas(), c.text, style, c.rectWidth, c.rectHeight);
        EXPECT_EQ(result.pixelSize, c.size) << c.name;
        EXPECT_EQ(result.fits, c.fits) << c.name;
    }
}

TEST(TextLayout, IllFormedUtf8IsLaidOutWithReplacementCharacters) {
    // The explicit length keeps the zero byte and the B after it; a plain literal would end at the
    // zero.
    const std::string inputs[] = {"\xFF\xFE\xFD", "AB\xE7\x8E", "\xC0\xAF\xED\xA0\x80", std::string("A\0B", 3),
                                  "\n\n\n", "", "\t \x01\x7F"};
    TextStyle style;
    style.wrap = true;
    for (const std::string& input : inputs) {
        // With wrapping on and no width at all, not even one letter fits, yet the layout must end
        // and give finite positions.
        const TextLayoutResult result = TextLayout::Layout(Atlas(), input, style, 0, 0);
        EXPECT_EQ(result.missingGlyphs, 0);
        for (const GlyphQuad& q : result.quads) {
            EXPECT_TRUE(std::isfinite(q.x0) && std::isfinite(q.y1));
        }
    }
}

TEST(TextLayout, LayoutIntoTheSameResultReusesItsStorage) {
    TextStyle style;
    TextLayoutResult result;
    // The longer text goes first so that its eight quads set the capacity. The four of PLAY then
    // fit without reallocating, which the unchanged data pointer shows.
    TextLayout::Layout(Atlas(), "SETTINGS", style, 300, 50, result);
    const GlyphQuad* storage = result.quads.data();
    TextLayout::Layout(Atlas(), "PLAY", style, 300, 50, result);
    EXPECT_EQ(result.quads.size(), 4u);
    EXPECT_EQ(result.quads.data(), storage);
}

}  // namespace
}  // namespace engine
