/*
 * Checks UTF-8 decoding, encoding and validation with hand-written byte sequences. Ill-formed
 * input never makes decoding fail; it yields replacement characters, and IsValid is the call that
 * tells bad input apart.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct DecodeCase {
    const char* name;
    // Both strings carry their own length, so a case can contain a zero byte.
    std::string bytes;
    std::u32string codepoints;
};

// Each maximal ill-formed subpart gives exactly one U+FFFD, and decoding resumes at the
// byte that broke the sequence.
const DecodeCase kDecodeCases[] = {
    {"Ascii", "Ok", U"Ok"},
    {"MultiByte", "\xD9\x84\xE7\x8E\xA9\xF0\x9F\x98\x80", U"\u0644\u73A9\U0001F600"},
    {"StrayContinuation", "a\x80" "b", U"a\uFFFDb"},
    {"InvalidLead", "\xFF\xC1", U"\uFFFD\uFFFD"},
    {"OverlongTwoByte", "\xC0\xAF", U"\uFFFD\uFFFD"},
    {"OverlongThreeByte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
    {"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    {"AboveUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"TruncatedAtEnd", "a\xE7\x8E", U"a\uFFFD"},
    {"TruncatedBeforeAscii", "\xF0\x9F\x98" "a", U"\uFFFDa"},
    {"EmbeddedNul", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

// In E0 80 AF the 80 cannot follow E0, so each byte is replaced by itself. F0 9F 98 is a correct
// start cut short, so its three bytes give one replacement.
TEST_P(Utf8Decode, ReplacesEachIllFormedSubpart) {
    EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().codepoints);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Decode, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(Utf8, EncodeRoundTripsAndReplacesUnencodable) {
    // Covers encoded lengths of one to four bytes.
    const std::u32string text = U"A\u00E9\u0644\uFEFB\u73A9\U0001F600";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    // A lone surrogate and a value above 0x10FFFF have no encoding, so each becomes U+FFFD, the
    // bytes EF BF BD.
    EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, IsValid) {
    EXPECT_TRUE(Utf8::IsValid("plain \xD9\x84\xF0\x9F\x98\x80"));
    EXPECT_FALSE(Utf8::IsValid("\xC0\xAF"));
    EXPECT_FALSE(Utf8::IsValid("\xED\xA0\x80"));
    EXPECT_FALSE(Utf8::IsValid("\xE7\x8E"));
}

}  // namespace
}  // namespace engine
