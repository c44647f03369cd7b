/*
 * Checks how the Text component turns its settings into a layout: alignment, font sizes in screen
 * pixels, wrapping, best fit and Arabic shaping. Style translates the fields for a given scale,
 * and Layout writes glyph quads and metrics into a result that the tests inspect. Expected
 * positions are given as bounds, or by comparing two labels, so they do not hang on exact glyph
 * widths.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/text/ArabicShaper.h"
#include "engine/ui/Text.h"

using engine::Text;
using engine::TextAnchor;

namespace {

using Texts = uitest::UiFixture;

// The RectTransform is added and sized before the Text, which lays itself out inside that
// rectangle. The returned reference belongs to the new object, a child of the canvas.
Text& MakeLabel(engine::World& world, engine::GameObject& canvas, glm::vec2 size) {
    engine::GameObject& go = world.CreateGameObject("Label", &canvas.transform());
    auto& r = go.AddComponent<engine::RectTransform>();
    r.SetSizeDelta(size);
    return go.AddComponent<Text>();
}

TEST_F(Texts, AlignmentMapsToTheLayoutsAlignments) {
    struct Case {
        TextAnchor anchor;
        engine::TextAlign align;
        engine::TextVerticalAlign vertical;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, engine::TextAlign::Left, engine::TextVerticalAlign::Top},
        {TextAnchor::MiddleCenter, engine::TextAlign::Center, engine::TextVerticalAlign::Middle},
        {TextAnchor::MiddleRight, engine::TextAlign::Right, engine::TextVerticalAlign::Middle},
        {TextAnchor::LowerRight, engine::TextAlign::Right, engine::TextVerticalAlign::Bottom},
        {TextAnchor::LowerCenter, engine::TextAlign::Center, engine::TextVerticalAlign::Bottom},
    };
    // This text has no game object or canvas, so Style may depend only on the component's own
    // fields and the scale it is given.
    Text text;
    for (const Case& c : cases) {
        text.alignment = c.anchor;
        EXPECT_EQ(text.Style(1.0f).align, c.align) << static_cast<int>(c.anchor);
        EXPECT_EQ(text.Style(1.0f).verticalAlign, c.vertical) << static_cast<int>(c.anchor);
    }
}

TEST_F(Texts, SizesAreScaledToScreenPixels) {
    engine::GameObject& canvas = MakeCanvas();
    Text& label = MakeLabel(world, canvas, {300, 60});
    label.fontSize = 30;
    label.resizeTextMinSize = 12;
    label.resizeTextMaxSize = 60;
    EXPECT_EQ(label.Style(label.pixelScale()).pixelSize, 30);
    engine::Screen::SetSize(1280, 720);
    engine::Canvas::UpdateAll();
    // At 1280x720 the scale is 2/3: 30 becomes 20, and the best-fit limits of 12 and 60 become 8
    // and 40. The limits must scale along with the size, or best fit would search a different
    // range on each screen.
    const engine::TextStyle s = label.Style(label.pixelScale());
    EXPECT_EQ(s.pixelSize, 20);
    EXPECT_EQ(s.bestFitMinSize, 8);
    EXPECT_EQ(s.bestFitMaxSize, 40);
}

TEST_F(Texts, LayoutFillsTheRectangleAsAsked) {
    engine::GameObject& canvas = MakeCanvas();
    Text& label = MakeLabel(world, canvas, {400, 200});
    label.text = "01:15";
    label.fontSize = 40;
    label.alignment = TextAnchor::UpperRight;
    engine::TextLayoutResult out;
    label.Layout(out);
    ASSERT_FALSE(out.quads.empty());
    float right = 0.0f;
    // The right edge of the text is the largest x1 of its quads, measured from the left side of
    // the 400-unit box. The bounds allow a glyph to stop a little short of the edge or pass it by
    // a pixel.
    for (const auto& q : out.quads) right = std::max(right, q.x1);
    EXPECT_GT(right, 380.0f) << "right-aligned text ends at the right edge";
    EXPECT_LE(right, 401.0f);

    label.text = "A long label that cannot fit on one line of this box";
    label.alignment = TextAnchor::UpperLeft;
    // The same result object is used for every layout, so each call has to replace what the
    // previous one left in it.
    label.Layout(out);
    EXPECT_GT(out.metrics.lineCount, 1) << "wraps";
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label.Layout(out);
    EXPECT_EQ(out.metrics.lineCount, 1);
    // The natural width exceeds the box, which shows that the single line comes from the overflow
    // mode and not from text that happened to fit.
    EXPECT_GT(label.preferredWidth(), 400.0f);

    // Wrapping is turned back on so that best fit has to shrink the text into the box. At 80 the
    // text is too large, so the chosen size must fall below the maximum, stay at or above 10, and
    // report that it fits.
    label.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 10;
    label.resizeTextMaxSize = 80;
    label.Layout(out);
    EXPECT_LT(out.pixelSize, 80);
    EXPECT_GE(out.pixelSize, 10);
    EXPECT_TRUE(out.fits);
}

}  // namespace

namespace {

using ShapedTexts = uitest::UiFixture;

// A label asked to shape Arabic lays out exactly what the shaper gives, and follows edits.
TEST_F(ShapedTexts, ArabicLabelsAreLaidOutInDisplayForm) {
    engine::GameObject& canvas = MakeCanvas();
    Text& shaped = MakeLabel(world, canvas, {600, 80});
    Text& preShaped = MakeLabel(world, canvas, {600, 80});
    // The first string mixes Arabic letters with digits, which run in the opposite direction. The
    // second replaces the text of the same label, so a shaped form kept from the first round would
    // show up as a mismatch.
    for (const char* logical : {"\u0645\u0631\u062d\u0628\u0627 12", "\u0627\u0644\u0644\u0639\u0628"}) {
        shaped.text = logical;
        shaped.shapeArabic = true;
        preShaped.text = engine::ArabicShaper::Shape(logical);
        engine::TextLayoutResult a, b;
        shaped.Layout(a);
        preShaped.Layout(b);
        // Stops the test on a mismatch, since the loop below indexes both lists by the same
        // counter.
        ASSERT_EQ(a.quads.size(), b.quads.size()) << logical;
        for (size_t i = 0; i < a.quads.size(); ++i) {
            // Equal u0 means the same glyph image was picked, equal x0 that it stands in the same
            // place. Together they cover both the letter forms and their order.
            EXPECT_FLOAT_EQ(a.quads[i].u0, b.quads[i].u0);
            EXPECT_FLOAT_EQ(a.quads[i].x0, b.quads[i].x0);
        }
    }
}

}  // namespace
