#include "engine/text/ArabicShaper.h"

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

std::u32string Shaped(std::string_view logical, ArabicShaper::Options options = {}) {
    return Utf8::Decode(ArabicShaper::Shape(logical, options));
}

struct ShapeCase {
    const char* name;
    const char* logical;
    std::u32string display;
};

// Expected display forms, leftmost glyph first. A dual-joining letter takes its initial,
// medial or final form by whether its neighbours join; alef, dal, reh, waw, teh marbuta
// and alef maksura never join the letter after them, so the next letter starts afresh.
const ShapeCase kShapeCases[] = {
    {"Play", "لعب", U"\uFE90\uFECC\uFEDF"},
    {"LevelFailed", "فشل المستوى",
     U"\uFEEF\uFEEE\uFE98\uFEB4\uFEE4\uFEDF\uFE8D \uFEDE\uFEB8\uFED3"},
    {"LevelCompleted", "اكتمال المستوى",
     U"\uFEEF\uFEEE\uFE98\uFEB4\uFEE4\uFEDF\uFE8D \uFEDD\uFE8E\uFEE4\uFE98\uFEDB\uFE8D"},
    {"YouLostTryAgain", "لقد فقدت ، حاول مرة أخرى",
     U"\uFEEF\uFEAE\uFEA7\uFE83 \uFE93\uFEAE\uFEE3 \uFEDD\uFEED\uFE8E\uFEA3 \u060C \uFE95\uFEAA\uFED8\uFED3 "
     U"\uFEAA\uFED8\uFEDF"},
    // Harakat go before joining, so they neither show nor break a join.
    {"HarakatDropped", "لَعِب", U"\uFE90\uFECC\uFEDF"},
    {"HarakatAndDigit", "المُسْتَوَى 3", U"\u0663 \uFEEF\uFEEE\uFE98\uFEB4\uFEE4\uFEDF\uFE8D"},
    {"SuperscriptAlefDropped", "لٰعب", U"\uFE90\uFECC\uFEDF"},
    // A number after Arabic sits to its left and keeps its own digit order.
    {"NumberKeepsOrder", "مستوى 12", U"\u0661\u0662 \uFEEF\uFEEE\uFE98\uFEB4\uFEE3"},
    {"DigitsOnly", "100", U"\u0661\u0660\u0660"},
    {"LamAlefLigature", "لا", U"\uFEFB"},
    {"LamAlefLigatureFinal", "سلام", U"\uFEE1\uFEFC\uFEB3"},
    // A Latin word with its number stays one left-to-right run inside the Arabic line.
    {"LatinRunInArabic", "لعب ABC 12", U"ABC \u0661\u0662 \uFE90\uFECC\uFEDF"},
    {"LatinOnlyStaysLeftToRight", "LEVEL 5", U"LEVEL \u0665"},
    {"BracketsMirrored", "(لعب)", U"(\uFE90\uFECC\uFEDF)"},
    {"LinesKeepTheirOrder", "لعب\nمستوى 12", U"\uFE90\uFECC\uFEDF\n\u0661\u0662 \uFEEF\uFEEE\uFE98\uFEB4\uFEE3"},
    {"Empty", "", U""},
    // A broken byte becomes one replacement character, a neutral at the line's far end.
    {"MalformedByte", "\xD9لعب", U"\uFE90\uFECC\uFEDF\uFFFD"},
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ArabicShaperCases : public testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicShaperCases, GivesTheDisplayForm) { EXPECT_EQ(Shaped(GetParam().logical), GetParam().display); }

INSTANTIATE_TEST_SUITE_P(Words, ArabicShaperCases, testing::ValuesIn(kShapeCases),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(ArabicShaper, OptionsCanKeepHarakatAndWesternDigits) {
    ArabicShaper::Options keep;
    keep.dropHarakat = false;
    keep.easternDigits = false;
    // Each mark stays right after its letter in display order.
    EXPECT_EQ(Shaped("لَعِب", keep), U"\uFE90\uFECC\u0650\uFEDF\u064E");
    EXPECT_EQ(Shaped("مستوى 12", keep), U"12 \uFEEF\uFEEE\uFE98\uFEB4\uFEE3");
}

TEST(ArabicShaper, HarakaRange) {
    const std::pair<char32_t, bool> cases[] = {{0x064A, false}, {0x064B, true}, {0x0652, true}, {0x065F, true},
                                               {0x0660, false}, {0x0670, true}, {0x0671, false}};
    for (const auto& [cp, haraka] : cases) EXPECT_EQ(ArabicShaper::IsHaraka(cp), haraka) << std::hex << static_cast<uint32_t>(cp);
}

TEST(ArabicShaper, IllFormedInputGivesWellFormedOutput) {
    const std::string inputs[] = {"\xFF\xFE", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xD9",
                                  std::string("\xD9\x84\0\xD8\xA7", 5), "\xC0\xAF\xD9\x84\xD8"};
    for (const std::string& input : inputs) EXPECT_TRUE(Utf8::IsValid(ArabicShaper::Shape(input)));
}

}  // namespace
}  // namespace engine
