/*
 * Converts between UTF-8 bytes and codepoints. Decode and IsValid share one reader, which reports
 * ill-formed input through a flag: Decode ignores the flag and keeps the replacement it is handed,
 * while IsValid stops at the first failure. Encoding goes through Append one codepoint at a time,
 * so the rule for unencodable values sits there alone.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Reads one codepoint at text[pos], advancing pos past it. An ill-formed sequence
// consumes only its maximal subpart, so the byte that broke it starts the next read.
char32_t ReadOne(std::string_view text, size_t& pos, bool& valid) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    valid = true;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int trailing = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t cp = 0;
    // C0 and C1 could only start overlong forms of values below 0x80, so they fall to the last
    // branch along with stray continuation bytes and leads above F4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        ++pos;
        valid = false;
        return Utf8::kReplacement;
    }
    size_t i = pos + 1;
    for (int k = 0; k < trailing; ++k, ++i) {
        // pos stops at the offending byte, not past it. ED A0 80 fails at A0 because high is 9F;
        // A0 and 80 are then read as bad leads, giving three U+FFFD.
        if (i >= text.size() || byte(i) < low || byte(i) > high) {
            pos = i;
            valid = false;
            return Utf8::kReplacement;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
        // The narrowed range binds only the first trailing byte; later ones may be anything from
        // 80 to BF.
        low = 0x80;
        high = 0xBF;
    }
    pos = i;
    return cp;
}

}  // namespace

void Utf8::Decode(std::string_view text, std::u32string& out) {
    size_t pos = 0;
    bool valid = true;
    while (pos < text.size()) out.push_back(ReadOne(text, pos, valid));
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Every read consumes at least one byte, so the byte count bounds the codepoint count.
    out.reserve(text.size());
    Decode(text, out);
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codepoints) {
    std::string out;
    // Three bytes cover every value below 0x10000; with larger ones the string may still have to
    // grow.
    out.reserve(codepoints.size() * 3);
    for (char32_t cp : codepoints) Append(out, cp);
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    size_t pos = 0;
    bool valid = true;
    while (pos < text.size()) {
        ReadOne(text, pos, valid);
        if (!valid) return false;
    }
    return true;
}

}  // namespace engine
