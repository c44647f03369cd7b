/*
 * Turns a label's fields into a request to the text layout engine. Sizes are multiplied by the
 * canvas scale on the way in, so layout works in screen pixels, while preferredWidth divides the
 * result back to canvas units. Both take their string from displayText, so measuring and drawing
 * see the same shaped text.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Schema.h"
#include "engine/text/ArabicShaper.h"
#include "engine/text/DefaultFonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ALLEY_TYPE(Text)

void Text::Describe(Schema<Text>& s) {
    s.field("text", &Text::text);
    s.field("fontSize", &Text::fontSize, NumberRange::AtLeast(1));
    s.field("lineSpacing", &Text::lineSpacing, NumberRange::AtLeast(0));
    s.field("alignment", &Text::alignment);
    s.field("horizontalOverflow", &Text::horizontalOverflow);
    s.field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    s.field("resizeTextMinSize", &Text::resizeTextMinSize, NumberRange::AtLeast(1));
    s.field("resizeTextMaxSize", &Text::resizeTextMaxSize, NumberRange::AtLeast(1));
    s.field("shapeArabic", &Text::shapeArabic);
}

const std::string& Text::displayText() const {
    if (!shapeArabic) return text;
    // text is a public field with no setter to signal a change, so the cache compares it with the
    // string last shaped.
    if (shapedSource_ != text || shaped_.empty()) {
        shapedSource_ = text;
        shaped_ = ArabicShaper::Shape(text);
    }
    return shaped_;
}

float Text::pixelScale() const {
    const Canvas* c = rootCanvas();
    return c ? c->computedScaleFactor() : 1.0f;
}

TextStyle Text::Style(float scale) const {
    // Rounded to whole pixels and kept at 1 or more: 14 at scale 1.5 gives 21.
    auto px = [scale](int size) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); };
    TextStyle style;
    style.pixelSize = px(fontSize);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
    // Reordering the enum breaks this.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    style.verticalAlign = row == 0 ? TextVerticalAlign::Top : row == 1 ? TextVerticalAlign::Middle : TextVerticalAlign::Bottom;
    style.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    style.lineSpacing = lineSpacing;
    style.bestFit = resizeTextForBestFit;
    style.bestFitMinSize = px(resizeTextMinSize);
    style.bestFitMaxSize = px(resizeTextMaxSize);
    return style;
}

void Text::Layout(TextLayoutResult& out) const {
    const float scale = pixelScale();
    const RectTransform* r = rectTransform();
    const glm::vec2 size = r ? r->rect().size * scale : glm::vec2(0.0f);
    TextLayout::Layout(DefaultFonts::Atlas(), displayText(), Style(scale), size.x, size.y, out);
}

float Text::preferredWidth() const {
    const float scale = pixelScale();
    // Uses fontSize even when best fit is on.
    return TextLayout::Measure(DefaultFonts::Chain(), displayText(), Style(scale).pixelSize).width / scale;
}

}  // namespace engine
