#pragma once
// Arabic display form. Labels store Arabic in logical (typing) order; a left-to-right glyph
// renderer needs it joined into presentation forms and laid out in visual order.
#include <string>
#include <string_view>

namespace engine {

class ArabicShaper {
public:
    struct Options {
        // Harakat (U+064B..U+065F, U+0670) are removed before joining.
        bool dropHarakat = true;
        // Western digits are written as Eastern Arabic digits (U+0660..U+0669).
        bool easternDigits = true;
    };

    // Logical-order UTF-8 in, display form out: letters joined into presentation forms
    // (lam-alef as one ligature), each line reordered left to right for display by the
    // Unicode bidirectional algorithm (a line with no strong letter reads right to left).
    // Ill-formed UTF-8 becomes U+FFFD; the result is always well-formed UTF-8.
    static std::string Shape(std::string_view logical, Options options);
    static std::string Shape(std::string_view logical) { return Shape(logical, Options{}); }

    static bool IsHaraka(char32_t codepoint);
};

}  // namespace engine
