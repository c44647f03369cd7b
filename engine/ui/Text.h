#pragma once
// Text: a label laid out in the element's rectangle through engine/text (font fallback,
// wrapping, alignment, best fit). Sizes are canvas units; layout happens at the canvas's
// pixel scale so glyphs are rasterised at the size they are shown.
#include <array>
#include <string>
#include <utility>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
inline constexpr auto EnumEntries(TextAnchor) {
    return std::array{std::pair{"UpperLeft", TextAnchor::UpperLeft},     std::pair{"UpperCenter", TextAnchor::UpperCenter},
                      std::pair{"UpperRight", TextAnchor::UpperRight},   std::pair{"MiddleLeft", TextAnchor::MiddleLeft},
                      std::pair{"MiddleCenter", TextAnchor::MiddleCenter}, std::pair{"MiddleRight", TextAnchor::MiddleRight},
                      std::pair{"LowerLeft", TextAnchor::LowerLeft},     std::pair{"LowerCenter", TextAnchor::LowerCenter},
                      std::pair{"LowerRight", TextAnchor::LowerRight}};
}

enum class HorizontalWrapMode { Wrap, Overflow };
inline constexpr auto EnumEntries(HorizontalWrapMode) {
    return std::array{std::pair{"Wrap", HorizontalWrapMode::Wrap}, std::pair{"Overflow", HorizontalWrapMode::Overflow}};
}

class Text : public Graphic {
    ALLEY_COMPONENT(Text, Graphic)

public:
    std::string text;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Best fit: the largest size from resizeTextMaxSize down to resizeTextMinSize that fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // The text is logical-order Arabic: shape it into display form (joined letters,
    // right to left) before layout. Code that shapes its own text leaves this off.
    bool shapeArabic = false;

    // Screen pixels per canvas unit: the root canvas's scale (1 outside a canvas).
    float pixelScale() const;
    // The layout style at a pixel scale.
    TextStyle Style(float scale) const;
    // Lays the text out for its rectangle in screen pixels: quads from the rectangle's
    // top-left corner, y down (engine/text's convention). out.pixelSize is the size used.
    void Layout(TextLayoutResult& out) const;
    // The unwrapped width of the text in canvas units.
    float preferredWidth() const;

private:
    // The text as laid out: shaped when asked, cached so steady frames do not reshape.
    const std::string& displayText() const;
    mutable std::string shapedSource_;
    mutable std::string shaped_;
};

}  // namespace engine
