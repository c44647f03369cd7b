#pragma once
// UTF-8 to codepoints and back. Text comes from content files, language files and the
// network, so decoding never fails: every ill-formed sequence becomes one U+FFFD.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Appends the codepoints of text to out; each maximal ill-formed subpart (overlong
    // forms, surrogates, values above U+10FFFF, truncated sequences) becomes U+FFFD.
    static void Decode(std::string_view text, std::u32string& out);
    static std::u32string Decode(std::string_view text);

    // Appends one codepoint; surrogates and values above U+10FFFF are written as U+FFFD.
    static void Append(std::string& out, char32_t codepoint);
    static std::string Encode(std::u32string_view codepoints);

    // True when text is well-formed UTF-8 with no surrogates.
    static bool IsValid(std::string_view text);
};

}  // namespace engine
