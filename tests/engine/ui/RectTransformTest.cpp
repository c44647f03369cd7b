/*
 * Checks how RectTransform turns anchors, size and anchored position into rectangles on screen,
 * and how RectTransformUtility maps screen points back. The layout tests change the screen, the
 * parent or the transform and compare worldRect with values worked out by hand. After a change of
 * screen size or canvas settings, Canvas::UpdateAll has to run before rectangles are read. The
 * projection tests cover both paths: a null camera, where screen points are used directly, and a
 * ScreenCamera that supplies a ray for each point.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScreenCamera.h"

using engine::RectTransform;
using engine::RectTransformUtility;
using engine::UiRect;

namespace {

using Layout = uitest::UiFixture;

// The position is the rectangle's lower-left corner, not its pivot or centre. The tolerance
// absorbs float error from scaling.
void ExpectRect(const UiRect& r, glm::vec2 position, glm::vec2 size, const std::string& what) {
    EXPECT_NEAR(r.position.x, position.x, 1e-3f) << what;
    EXPECT_NEAR(r.position.y, position.y, 1e-3f) << what;
    EXPECT_NEAR(r.size.x, size.x, 1e-3f) << what;
    EXPECT_NEAR(r.size.y, size.y, 1e-3f) << what;
}

TEST_F(Layout, ACanvasScalesFromTheReferenceResolution) {
    engine::GameObject& canvas = MakeCanvas();
    // A 200x100 button 50 units in from the bottom-right corner, pivot at its centre.
    engine::GameObject& go = world.CreateGameObject("Button", &canvas.transform());
    auto& r = go.AddComponent<RectTransform>();
    r.SetAnchorMin({1, 0});
    r.SetAnchorMax({1, 0});
    r.SetSizeDelta({200, 100});
    r.SetAnchoredPosition({-150, 100});
    struct Case {
        int width, height;
        float match;
        // The expected canvas scale. For 1024x768 the width ratio is 0.533 and the height ratio
        // 0.711; a match of 0 takes the first, 1 the second, and 0.5 their geometric mean, about
        // 0.616.
        float scale;
        bool expand = false;  // the smaller ratio: the whole reference rectangle stays on screen
    };
    const Case cases[] = {
        {1920, 1080, 0.0f, 1.0f},
        {1280, 720, 0.0f, 2.0f / 3.0f},
        {1280, 720, 1.0f, 2.0f / 3.0f},
        {1024, 768, 0.0f, 1024.0f / 1920.0f},           // match width
        {1024, 768, 1.0f, 768.0f / 1080.0f},            // match height
        {1024, 768, 0.5f, std::sqrt((1024.0f / 1920.0f) * (768.0f / 1080.0f))},  // log-space blend
        {1024, 768, 0.5f, 1024.0f / 1920.0f, true},     // narrower than the reference: width
        {2560, 1080, 0.5f, 1.0f, true},                 // wider: height
        {1280, 720, 0.5f, 2.0f / 3.0f, true},
    };
    auto& c = *canvas.GetComponent<engine::Canvas>();
    for (const Case& k : cases) {
        const std::string what = std::to_string(k.width) + "x" + std::to_string(k.height) + " match " +
                                 (k.expand ? "expand" : std::to_string(k.match));
        engine::Screen::SetSize(k.width, k.height);
        c.matchWidthOrHeight = k.match;
        c.screenMatchMode = k.expand ? engine::ScreenMatchMode::Expand : engine::ScreenMatchMode::MatchWidthOrHeight;
        // The canvas fields and the screen size are only inputs; the computed scale and the
        // rectangles below are read after this call has applied them.
        engine::Canvas::UpdateAll();
        EXPECT_NEAR(c.computedScaleFactor(), k.scale, 1e-5f) << what;
        const float s = k.scale;
        // The centre is 150 left of the corner and 100 up, and half the size is 100 by 50, so the
        // lower-left corner lies 250 in and 50 up, times the scale. At 1280x720 that is 1280 -
        // 166.7 = 1113.3 and 33.3.
        ExpectRect(r.worldRect(), {k.width - 250 * s, 50 * s}, {200 * s, 100 * s}, what);
        // The anchored position is in canvas units, so no change of scale may leak into it. The
        // comparison is exact.
        EXPECT_EQ(r.anchoredPosition(), glm::vec2(-150, 100)) << what;
    }
    // In this mode the screen size no longer affects the scale: the factor of 2 applies as given,
    // so the corner is 250 * 2 = 500 pixels in from the right.
    c.uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    c.scaleFactor = 2.0f;
    engine::Screen::SetSize(1920, 1080);
    engine::Canvas::UpdateAll();
    ExpectRect(r.worldRect(), {1920 - 500, 100}, {400, 200}, "constant pixel size");
}

TEST_F(Layout, StretchedChildrenFollowTheirParentsSize) {
    engine::GameObject& canvas = MakeCanvas();
    engine::GameObject& panel = MakeElement("Panel", canvas, {960, 540}, {800, 400}, false);
    engine::GameObject& bar = world.CreateGameObject("Bar", &panel.transform());
    auto& r = bar.AddComponent<RectTransform>();
    // The top quarter of the panel, 10 units in from each side.
    r.SetAnchorMin({0, 0.75f});
    r.SetAnchorMax({1, 1});
    // With separated anchors the size delta is added to the anchored span, so negative values
    // shrink it: -20 leaves 10 units free on each side.
    r.SetSizeDelta({-20, -20});
    r.SetAnchoredPosition({0, 0});
    // The panel's lower-left corner is (560, 340). The top quarter runs from y 640 to 740, and
    // taking 10 off each side gives (570, 650) with a size of 780 by 80.
    ExpectRect(r.worldRect(), {570, 650}, {780, 80}, "800x400 panel");
    // The panel grows around its centre, which moves its corner to (760, 140). Its top quarter is
    // now 200 high, from y 740 to 940. The bar is read without an UpdateAll in between, so it has
    // to follow its parent at once.
    panel.GetComponent<RectTransform>()->SetSizeDelta({400, 800});
    ExpectRect(r.worldRect(), {770, 750}, {380, 180}, "400x800 panel");
}

TEST_F(Layout, MovingTheTransformIsReadBackAsTheAnchoredPosition) {
    engine::GameObject& canvas = MakeCanvas();
    engine::GameObject& ring = MakeElement("Ring", canvas, {300, 300}, {200, 200});
    engine::GameObject& knob = world.CreateGameObject("Knob", &ring.transform());
    auto& k = knob.AddComponent<RectTransform>();
    EXPECT_EQ(k.anchoredPosition(), glm::vec2(0, 0));
    // This sets the world position directly, bypassing the RectTransform. The offset from the
    // ring's centre at (300, 300) must then read back as (40, -30).
    knob.transform().SetPosition({340, 270, 0});
    EXPECT_NEAR(k.anchoredPosition().x, 40.0f, 1e-3f);
    EXPECT_NEAR(k.anchoredPosition().y, -30.0f, 1e-3f);
    engine::Screen::SetSize(1280, 720);
    engine::Canvas::UpdateAll();
    EXPECT_NEAR(k.anchoredPosition().x, 40.0f, 1e-3f) << "canvas units are kept when the screen changes";
    // Had the move been lost, or kept in pixels, the update would have put the knob elsewhere.
    // Ring and offset both scale by 2/3: 340 * 2/3 = 226.7.
    EXPECT_NEAR(knob.transform().position().x, (300 + 40) * 2.0f / 3.0f, 1e-3f);
}

TEST_F(Layout, SceneFilesSetRectsInAnyFieldOrder) {
    engine::GameObject& canvas = MakeCanvas();
    // The panel's size and position come before its anchors on purpose: the rectangle must not
    // depend on which anchors were in force when a field was read.
    const engine::Json doc = engine::Json::parse(R"({
      "name": "Panel",
      "components": [{"type": "RectTransform",
                      "fields": {"sizeDelta": [0, 0], "anchoredPosition": [0, 0], "anchorMin": [0.5, 0], "anchorMax": [1, 0.5]}},
                     {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25}}],
      "children": [{"name": "Dot", "components": [{"type": "RectTransform",
                      "fields": {"anchoredPosition": [10, 20], "sizeDelta": [4, 4], "pivot": [0, 0]}}]}]
    })");
    engine::GameObject& panel = engine::SceneLoader::BuildObject(world, doc, "panel.json");
    // Passing false keeps the local layout, so the anchors now apply to the canvas. Until this
    // point the panel had no parent to measure against.
    panel.transform().SetParent(&canvas.transform(), false);
    engine::Canvas::UpdateAll();
    // Anchors from (0.5, 0) to (1, 0.5) of 1920x1080 give the lower-right quarter. Its centre,
    // (1440, 270), is what the dot's default anchors refer to.
    ExpectRect(panel.GetComponent<RectTransform>()->worldRect(), {960, 0}, {960, 540}, "panel");
    auto* dot = panel.transform().Find("Dot")->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(dot->anchoredPosition(), glm::vec2(10, 20));
    ExpectRect(dot->worldRect(), {1440 + 10, 270 + 20}, {4, 4}, "dot");
    // Keeping the world position instead keeps the place on screen.
    dot->transform().SetParent(&canvas.transform(), true);
    ExpectRect(dot->worldRect(), {1440 + 10, 270 + 20}, {4, 4}, "dot moved to the canvas");
    // Only the reference point changed: the dot's x of 1450 is now measured from the canvas centre
    // at 960, which gives 490.
    EXPECT_NEAR(dot->anchoredPosition().x, 1450.0f - 960.0f, 1e-3f);
    EXPECT_FLOAT_EQ(panel.GetComponent<engine::Image>()->fillAmount(), 0.25f);
}

// A pinhole camera at (0, 0, 10) looking down -z, 1000 pixels per unit at distance 1.
class TestCamera : public engine::ScreenCamera {
public:
    // Pixel (500, 500) looks straight ahead, and each pixel beside it leans the ray by 0.001 per
    // unit of depth. Pixel 550 therefore lands at x = 0.05 * 10 = 0.5 on the plane z = 0.
    void ScreenPointToRay(glm::vec2 p, glm::vec3& origin, glm::vec3& direction) const override {
        origin = {0, 0, 10};
        direction = glm::normalize(glm::vec3((p - glm::vec2(500, 500)) / 1000.0f, -1.0f));
    }
};

TEST_F(Layout, ScreenPointsProjectOntoARectsPlane) {
    engine::GameObject& canvas = MakeCanvas();
    engine::GameObject& ring = MakeElement("Ring", canvas, {300, 300}, {140, 140});
    auto& r = *ring.GetComponent<RectTransform>();
    struct Case {
        glm::vec2 screen;
        glm::vec2 local;
        bool inside;
    };
    // Half the side is 70, so the point 70 right and 70 down is exactly on the corner and counts
    // as inside, while 71 does not. A point outside still gets a local position; only the
    // containment test refuses it.
    const Case flat[] = {{{300, 300}, {0, 0}, true}, {{370, 230}, {70, -70}, true}, {{371, 300}, {71, 0}, false}};
    for (const Case& c : flat) {
        glm::vec2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, c.screen, nullptr, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3f);
        EXPECT_NEAR(local.y, c.local.y, 1e-3f);
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(r, c.screen), c.inside) << c.screen.x;
    }
    // Turned a quarter about z and doubled: local axes turn and shrink with it.
    ring.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    ring.transform().SetLocalScale({2, 2, 1});
    glm::vec2 local;
    // The point is 40 above the centre. Undoing the quarter turn makes that 40 along local x, and
    // undoing the doubling leaves 20.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {300, 340}, nullptr, local));
    EXPECT_NEAR(local.x, 20.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // Edge-on to the screen, no point of the plane lies under the pointer.
    ring.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // Turned about y, the plane runs parallel to the viewing direction, so there is no single
    // crossing point and the call reports failure.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {300, 300}, nullptr, local));
}

TEST_F(Layout, ACameraProjectsThroughItsRays) {
    // A world-space panel at z = 0 (no canvas), 2 units wide, seen from 10 units away.
    engine::GameObject& panel = world.CreateGameObject("Panel");
    auto& r = panel.AddComponent<RectTransform>();
    r.SetSizeDelta({2, 2});
    panel.transform().SetPosition({0.5f, 0, 0});
    const TestCamera camera;
    // From here on, this name means the hit point and hides the fixture's World, so objects have
    // to be created above this line.
    glm::vec3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(r, {550, 500}, &camera, world));
    EXPECT_NEAR(world.x, 0.5f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    glm::vec2 local;
    // Pixel 600 meets the plane at x = 0.1 * 10 = 1.0, and taking off the panel's own 0.5 leaves
    // 0.5.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {600, 500}, &camera, local));
    EXPECT_NEAR(local.x, 0.5f, 1e-4f);
    // The camera stands at z = 10 and looks towards lower z, so at z = 20 the plane could only be
    // met by following the ray backwards.
    panel.transform().SetPosition({0, 0, 20});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(r, {550, 500}, &camera, world))
        << "behind the camera";
}

}  // namespace
