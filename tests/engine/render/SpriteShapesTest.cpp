// UI sprites drawn from shapes: the shape vocabulary, its errors, and the pictures painted
// from it (including every sprite the game ships).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Asset.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

// Alpha at a point given in sprite units (y up) of a picture painted at one texel per unit.
float AlphaAt(const TextureData& picture, glm::vec2 p) {
    // Row 0 of the picture is its top while p counts up from the bottom, so y is flipped: (50, 85)
    // in a picture 100 high reads row 14. The cast to int picks the texel that holds the point,
    // which works because one unit is one texel.
    return picture.GetPixel(static_cast<int>(p.x), picture.height - 1 - static_cast<int>(p.y)).a;
}

// Bad shapes throw out of Parse and fail the calling test; "test" is the file name such an error
// would carry. Without a viewBox the picture comes out 100 texels wide, which the sample points
// rely on.
TextureData Paint(const char* shapes) {
    return SpriteRasterizer::Rasterise(SpriteShapes::Parse(Json::parse(shapes), "test"), 1.0f);
}

TEST(SpriteShapes, EachShapeInksItsInsideAndLeavesItsOutside) {
    struct Case {
        const char* name;
        glm::vec2 inked;
        glm::vec2 empty;
        const char* shapes;
    };
    // The empty points are picked to catch near misses. For the rounded rect, (11, 11) lies inside
    // the plain rect but about 19.8 from the corner's arc centre (25, 25), beyond the radius of
    // 15. The group's rect becomes 40 by 20 when scaled, stands upright when turned anticlockwise,
    // and covers x 70 to 90 and y 20 to 60 after the offset, so (80, 50) is inked; turned
    // clockwise it would end at y 20.
    const Case cases[] = {
        {"rounded rect", {50, 30}, {11, 11},
         R"([{"type": "rect", "rect": [10, 10, 80, 40], "radius": 15, "fill": "#ffffff"}])"},
        {"circle", {70, 50}, {75, 75},
         R"([{"type": "circle", "center": [50, 50], "radius": 30, "fill": "#ffffff"}])"},
        {"ellipse", {85, 50}, {50, 65},
         R"([{"type": "circle", "center": [50, 50], "radius": [40, 10], "fill": "#ffffff"}])"},
        {"ring", {50, 85}, {50, 50},
         R"([{"type": "ring", "center": [50, 50], "outerRadius": 40, "innerRadius": 30, "fill": "#ffffff"}])"},
        {"polygon", {50, 40}, {20, 60},
         R"([{"type": "polygon", "points": [[10, 10], [90, 10], [50, 90]], "fill": "#ffffff"}])"},
        {"star", {50, 85}, {50, 10},
         R"([{"type": "star", "center": [50, 50], "radius": 40, "innerRadius": 15, "points": 5, "fill": "#ffffff"}])"},
        {"arrow up", {30, 70}, {30, 30},
         R"([{"type": "arrow", "from": [50, 5], "to": [50, 95], "width": 20, "headWidth": 60, "headLength": 30, "fill": "#ffffff"}])"},
        {"line", {50, 50}, {70, 30},
         R"([{"type": "line", "points": [[10, 10], [90, 90]], "stroke": "#ffffff", "strokeWidth": 6}])"},
        {"outline only", {20, 50}, {50, 50},
         R"([{"type": "rect", "rect": [20, 20, 60, 60], "stroke": "#ffffff", "strokeWidth": 4}])"},
        {"cut", {10, 10}, {50, 50},
         R"([{"type": "rect", "rect": [0, 0, 100, 100], "fill": "#ffffff"},
           {"type": "circle", "center": [50, 50], "radius": 20, "fill": "#000000", "cut": true}])"},
        {"group moved, scaled and turned", {80, 50}, {50, 20},
         R"([{"type": "group", "offset": [80, 20], "scale": 2, "rotation": 90,
              "shapes": [{"type": "rect", "rect": [0, -5, 20, 10], "fill": "#ffffff"}]}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextureData picture = Paint(c.shapes);
        // The sample points are in sprite units, so a picture of another width would make the
        // alpha checks meaningless; the test stops here instead.
        ASSERT_EQ(picture.width, 100);
        EXPECT_GT(AlphaAt(picture, c.inked), 0.99f);
        EXPECT_LT(AlphaAt(picture, c.empty), 0.01f);
    }
}

TEST(SpriteShapes, EdgesAreSoftAndColoursPremultiplied) {
    // The half in the radius puts both edges mid-texel on the centre row: 50 + 30.5 = 80.5 cuts
    // texel 80 in two. Half coverage times the fill's alpha of 0.5 gives about 0.25, well inside
    // the range counted as partial below.
    const TextureData picture = Paint(R"([{"type": "circle", "center": [50, 50], "radius": 30.5, "fill": "#ff000080"}])");
    int partial = 0;
    for (int x = 0; x < picture.width; ++x) {
        const float a = picture.GetPixel(x, 50).a;
        if (a > 0.02f && a < 0.48f) ++partial;
    }
    EXPECT_GE(partial, 2) << "both edges of a row through the centre blend";
    const glm::vec4 centre = picture.GetPixel(50, 50);
    EXPECT_NEAR(centre.a, 0.5f, 0.01f);
    // Alpha 0x80 is 128/255, about 0.502, and full red is stored multiplied by it. A picture with
    // straight alpha would read 1.0 here.
    EXPECT_NEAR(centre.r, 0.5f, 0.01f) << "red times alpha";
}

TEST(SpriteShapes, GradientRunsFromFillAtTheBottomToFillTopAtTheTop) {
    const TextureData picture =
        Paint(R"([{"type": "rect", "rect": [0, 0, 100, 100], "fill": "#000000", "fillTop": "#ffffff"}])");
    // GetPixel is used directly, so rows count from the top: row 98 lies at the bottom, where the
    // fill colour is, and row 1 near the top, where fillTop is.
    EXPECT_LT(picture.GetPixel(50, 98).r, 0.05f);
    EXPECT_GT(picture.GetPixel(50, 1).r, 0.95f);
}

TEST(SpriteShapes, ViewBoxSetsTheAreaAndTheUnstretchedInsets) {
    // The viewBox stands first in the list because Parse rejects it at a later index. The four
    // border numbers reach the vec4 in the order written.
    const SpriteShapes s = SpriteShapes::Parse(Json::parse(R"([{"type": "viewBox", "size": [200, 50], "border": [10, 5, 20, 15]},
        {"type": "rect", "rect": [0, 0, 200, 50], "fill": "#ffffff"}])"), "test");
    EXPECT_EQ(s.size, glm::vec2(200, 50));
    EXPECT_EQ(s.border, glm::vec4(10, 5, 20, 15));
    EXPECT_TRUE(s.sliced());
    // The scale is texels per unit, so 200 by 50 units at 0.5 become 100 by 25 texels.
    const TextureData picture = SpriteRasterizer::Rasterise(s, 0.5f);
    EXPECT_EQ(picture.width, 100);
    EXPECT_EQ(picture.height, 25);
}

TEST(SpriteShapes, BadShapesNameTheFileThePathAndTheReason) {
    struct Case {
        const char* shapes;
        const char* path;
        const char* reason;
    };
    // Paths have the form of JSON pointers rooted at /shapes and aim at the smallest wrong part:
    // the -5 in a rect is its third number, hence /shapes/0/rect/2. A missing key is reported at
    // the place where it should have been, and a fault in a group carries the indices of both
    // lists. Limits are tested at or just past the edge: a border of 5 on each side of a size of
    // 10 leaves 0 for the middle.
    const Case cases[] = {
        {R"({"type": "rect"})", "/shapes", "expected an array of shapes"},
        {R"([{"type": "blob", "fill": "#fff"}])", "/shapes/0/type", "unknown shape type 'blob'"},
        {R"([{"fill": "#ffffff"}])", "/shapes/0/type", "missing"},
        {R"([{"type": "rect", "fill": "#ffffff"}])", "/shapes/0/rect", "missing"},
        {R"([{"type": "rect", "rect": [0, 0, -5, 5], "fill": "#ffffff"}])", "/shapes/0/rect/2", "above 0"},
        {R"([{"type": "circle", "center": [5, 5], "radius": 10, "fill": "#12"}])", "/shapes/0/fill", "colour"},
        {R"([{"type": "circle", "center": [5, 5], "radius": 10, "fill": [1, 2, 0]}])", "/shapes/0/fill/1", "from 0 to 1"},
        {R"([{"type": "circle", "center": [5], "radius": 10, "fill": "#ffffff"}])", "/shapes/0/center", "point"},
        {R"([{"type": "circle", "center": [5, 5], "radius": 10}])", "/shapes/0", "a fill or a stroke"},
        {R"([{"type": "circle", "center": [5, 5], "radius": 10, "fill": "#ffffff", "size": 3}])", "/shapes/0/size", "unknown key"},
        {R"([{"type": "rect", "rect": [0, 0, 5, 5], "stroke": "#ffffff"}])", "/shapes/0/strokeWidth", "missing"},
        {R"([{"type": "ring", "center": [5, 5], "outerRadius": 4, "innerRadius": 6, "fill": "#ffffff"}])",
         "/shapes/0/innerRadius", "less than outerRadius"},
        {R"([{"type": "polygon", "points": [[0, 0], [1, 1]], "fill": "#ffffff"}])", "/shapes/0/points", "3 or more"},
        {R"([{"type": "star", "center": [5, 5], "radius": 4, "innerRadius": 2, "points": 2, "fill": "#ffffff"}])",
         "/shapes/0/points", "tips from 3"},
        {R"([{"type": "arrow", "from": [0, 0], "to": [0, 10], "width": 2, "headWidth": 6, "headLength": 12, "fill": "#ffffff"}])",
         "/shapes/0/headLength", "less than the arrow's length"},
        {R"([{"type": "line", "points": [[0, 0], [9, 9]], "fill": "#ffffff"}])", "/shapes/0/fill", "unknown key"},
        {R"([{"type": "line", "points": [[0, 0], [9, 9]]}])", "/shapes/0/stroke", "needs a stroke"},
        {R"([{"type": "group", "shapes": [{"type": "rect", "rect": [0, 0, 1, 1], "radius": "big", "fill": "#ffffff"}]}])",
         "/shapes/0/shapes/0/radius", "expected a number"},
        {R"([{"type": "rect", "rect": [0, 0, 1, 1], "fill": "#ffffff"}, {"type": "viewBox", "size": [10, 10]}])",
         "/shapes/1/type", "first entry"},
        {R"([{"type": "viewBox", "size": [10, 10], "border": 5}])", "/shapes/0/border", "no middle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shapes);
        try {
            SpriteShapes::Parse(Json::parse(c.shapes), "ui/bad.json");
            // Reached when Parse accepts the bad shapes. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "ui/bad.json");
            EXPECT_EQ(e.path(), c.path);
            // The reason is matched by a fragment, so its wording may change around that part;
            // file and path must match exactly.
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
}

TEST(SpriteShapes, ASpriteAssetReportsItsContentFile) {
    RegisterUiTypes();
    UiSprite sprite;
    // The shapes are set in memory, so no such file has to exist. The file named in the error is
    // derived from this key.
    sprite.key = "ui/broken";
    sprite.shapes = Json::parse(R"([{"type": "circle"}])");
    try {
        SpriteShapes::Of(sprite);
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), Content::Path("ui/broken.json"));
        EXPECT_EQ(e.path(), "/shapes/0/center");
    }
}

TEST(SpriteShapes, EveryShippedSpriteLoadsAndShowsInk) {
    RegisterUiTypes();
    // Drops sprites cached by earlier tests, so that the ones checked here come from their content
    // files.
    Assets::ClearCache();
    int sprites = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Path("ui"))) {
        if (entry.path().extension() != ".json") continue;
        const std::string key = "ui/" + entry.path().stem().string();
        SCOPED_TRACE(key);
        const SpriteShapes shapes = SpriteShapes::Of(*Assets::Load<UiSprite>(key));
        // Scales the longer side to 64 texels whatever the viewBox: 200 by 50 units get a scale of
        // 0.32 and become 64 by 16.
        const TextureData picture = SpriteRasterizer::Rasterise(shapes, 64.0f / std::max(shapes.size.x, shapes.size.y));
        int inked = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) inked += picture.GetPixel(x, y).a > 0.5f ? 1 : 0;
        }
        // More than a tenth of the texels must be over half opaque, which catches a sprite that
        // parses but paints little or nothing.
        EXPECT_GT(inked, picture.width * picture.height / 10);
        ++sprites;
    }
    for (const char* icon : {"punch", "kick", "jump", "defend", "pause", "coin", "medic", "power", "panel", "ring", "knob"}) {
        EXPECT_TRUE(Content::Exists(Content::Path(std::string("ui/") + icon + ".json"))) << icon;
    }
    // The directory must hold at least as many sprites as the eleven names above. More may be
    // added without touching this, while an empty directory cannot pass.
    EXPECT_GE(sprites, 11);
    Assets::ClearCache();
}

}  // namespace
}  // namespace engine
