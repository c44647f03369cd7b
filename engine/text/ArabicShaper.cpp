#include "engine/text/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Buffers reused across calls: shaping runs for every Arabic label and must stay cheap.
struct Scratch {
    std::u32string decoded;
    std::vector<FriBidiChar> chars;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiArabicProp> joining;
};

void ShapeParagraph(Scratch& s, std::u32string_view paragraph, const ArabicShaper::Options& options,
                    std::string& out) {
    s.chars.clear();
    for (char32_t cp : paragraph) {
        if (options.dropHarakat && ArabicShaper::IsHaraka(cp)) continue;
        s.chars.push_back(static_cast<FriBidiChar>(cp));
    }
    const auto len = static_cast<FriBidiStrIndex>(s.chars.size());
    if (len > 0) {
        s.types.resize(len);
        s.brackets.resize(len);
        s.levels.resize(len);
        s.joining.resize(len);
        FriBidiChar* str = s.chars.data();
        fribidi_get_bidi_types(str, len, s.types.data());
        fribidi_get_bracket_types(str, len, s.types.data(), s.brackets.data());
        // Weak right-to-left: a line of digits and punctuation only reads as Arabic.
        FriBidiParType base = FRIBIDI_PAR_WRTL;
        const FriBidiLevel maxLevel = fribidi_get_par_embedding_levels_ex(
            s.types.data(), s.brackets.data(), len, &base, s.levels.data());
        if (maxLevel > 0) {
            constexpr FriBidiFlags kFlags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
            fribidi_get_joining_types(str, len, s.joining.data());
            fribidi_join_arabic(s.types.data(), len, s.levels.data(), s.joining.data());
            fribidi_shape(kFlags, s.levels.data(), len, s.joining.data(), str);
            // Fails only when out of memory; the line then stays in logical order.
            [[maybe_unused]] const FriBidiLevel reordered =
                fribidi_reorder_line(kFlags, s.types.data(), len, 0, base, s.levels.data(), str, nullptr);
        }
    }
    for (FriBidiChar c : s.chars) {
        // A lam-alef ligature leaves a fill character where the alef was.
        if (c == FRIBIDI_CHAR_FILL) continue;
        char32_t cp = c;
        // Digits are swapped after reordering so they keep the order European digits get.
        if (options.easternDigits && cp >= U'0' && cp <= U'9') cp = 0x0660 + (cp - U'0');
        Utf8::Append(out, cp);
    }
}

}  // namespace

bool ArabicShaper::IsHaraka(char32_t cp) { return (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670; }

std::string ArabicShaper::Shape(std::string_view logical, Options options) {
    thread_local Scratch scratch;
    scratch.decoded.clear();
    Utf8::Decode(logical, scratch.decoded);
    std::string out;
    out.reserve(logical.size() + logical.size() / 2);
    // Each line is its own paragraph: the line order stays top to bottom.
    const std::u32string_view all(scratch.decoded);
    size_t start = 0;
    while (true) {
        const size_t end = all.find(U'\n', start);
        ShapeParagraph(scratch, all.substr(start, end == std::u32string_view::npos ? end : end - start), options,
                       out);
        if (end == std::u32string_view::npos) break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

}  // namespace engine
