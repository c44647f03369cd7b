/*
 * Checks the geometry that images produce, how sprites are loaded and checked, and when a
 * PixelImage counts as empty. The fill tests reduce the triangle list to its area and centroid, so
 * they pin down which part of the rectangle is covered without depending on how it is cut into
 * triangles. The sprite test writes real files into a temporary content root and follows a loading
 * error back to the scene that named the sprite.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiSprite.h"

using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::UiRect;
using engine::UiVertex;

namespace {

// Sums half the absolute cross product of two edges for each three vertices. The absolute value
// makes winding irrelevant, and overlapping triangles would count twice, so a matching area also
// speaks against overlaps. Writing the bound as i + 2 < size keeps an empty list from wrapping
// around.
float Area(const std::vector<UiVertex>& v) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i + 1].position - v[i].position;
        const glm::vec2 b = v[i + 2].position - v[i].position;
        area += 0.5f * std::fabs(a.x * b.y - a.y * b.x);
    }
    return area;
}

// Averages the triangle centres weighted by area, so a shape cut into uneven triangles still gives
// its true centre. With no area the sum is returned undivided, which is (0, 0); the "empty" case
// relies on that.
glm::vec2 Centroid(const std::vector<UiVertex>& v) {
    glm::vec2 sum(0.0f);
    float total = 0.0f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i + 1].position - v[i].position;
        const glm::vec2 b = v[i + 2].position - v[i].position;
        const float w = 0.5f * std::fabs(a.x * b.y - a.y * b.x);
        sum += w * (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
        total += w;
    }
    return total > 0 ? sum / total : sum;
}

// A 100x100 rectangle centred on the pivot.
const UiRect kSquare{{-50, -50}, {100, 100}};

TEST(ImageFill, FillsTheRightPartOfTheRectangle) {
    struct Case {
        const char* what;
        FillMethod method;
        // The edge the fill starts from. Horizontal uses 0 for left and 1 for right, Vertical 0
        // for bottom and 1 for top, and Radial360 goes bottom, right, top, left from 0 to 3.
        int origin;
        bool clockwise;
        float amount;
        float area;       // fraction of the rectangle
        // Worked out by hand from the covered shape. An eighth from the right is the triangle (0,
        // 0), (50, 0), (50, 50), whose centre is (100/3, 50/3). For three quarters, the missing
        // quarter is centred at (-25, -25), so the rest balances at 0.25 * 25 / 0.75 = 25/3 on
        // both axes.
        glm::vec2 centroid;
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-37.5f, 0}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {37.5f, 0}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0, -25}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.1f, 0.1f, {0, 45}},
        {"radial half from the bottom, clockwise: the left half", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {-25, 0}},
        {"radial half from the bottom, anticlockwise: the right half", FillMethod::Radial360, 0, false, 0.5f, 0.5f, {25, 0}},
        {"radial quarter from the top, clockwise: top-right", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {25, 25}},
        {"radial eighth from the right, anticlockwise", FillMethod::Radial360, 1, false, 0.125f, 0.125f, {100.0f / 3, 50.0f / 3}},
        {"radial three quarters from the left, clockwise: all but bottom-left", FillMethod::Radial360, 3, true, 0.75f, 0.75f,
         {25.0f / 3, 25.0f / 3}},
        {"radial full", FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0, 0}},
        {"empty", FillMethod::Radial360, 0, true, 0.0f, 0.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<UiVertex> v;
        Image::AppendFill(kSquare, ImageType::Filled, c.method, c.origin, c.clockwise, c.amount, v);
        // The square covers 100 * 100 = 10000 units, so dividing by that gives the covered
        // fraction.
        EXPECT_NEAR(Area(v) / 10000.0f, c.area, 1e-4f) << c.what;
        const glm::vec2 m = Centroid(v);
        EXPECT_NEAR(m.x, c.centroid.x, 1e-2f) << c.what;
        EXPECT_NEAR(m.y, c.centroid.y, 1e-2f) << c.what;
        for (const UiVertex& p : v) {
            // Texture coordinates must stay tied to the position in the full rectangle, so that a
            // partial fill crops the sprite instead of squeezing it into the covered part.
            EXPECT_NEAR(p.uv.x, (p.position.x + 50) / 100, 1e-5f) << c.what;
            EXPECT_NEAR(p.uv.y, (p.position.y + 50) / 100, 1e-5f) << c.what;
        }
    }
}

TEST(ImageFill, ASimpleImageIgnoresTheFill) {
    std::vector<UiVertex> v;
    Image::AppendFill(kSquare, ImageType::Simple, FillMethod::Horizontal, 0, true, 0.1f, v);
    // Two triangles over the whole rectangle, although the amount passed is 0.1.
    EXPECT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(Area(v), 10000.0f);
}

using Images = uitest::UiFixture;

TEST_F(Images, FillAmountStaysWithinZeroAndOne) {
    engine::GameObject& canvas = MakeCanvas();
    auto& image = *MakeElement("Overlay", canvas, {100, 100}, {80, 80}).GetComponent<Image>();
    image.SetFillAmount(0.3f);
    // Asks for 0.3 - 0.5 = -0.2, as a countdown does on its last step. The result is compared
    // exactly, so callers can test for 0.
    image.SetFillAmount(image.fillAmount() - 0.5f);
    EXPECT_EQ(image.fillAmount(), 0.0f) << "counting down past empty gives exactly 0";
    image.SetFillAmount(7.0f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.imageType = ImageType::Filled;
    image.fillMethod = FillMethod::Vertical;
    image.SetFillAmount(0.5f);
    std::vector<UiVertex> v;
    image.AppendGeometry(v);
    // Half of 80 * 80 = 6400.
    EXPECT_FLOAT_EQ(Area(v), 3200.0f);
}

TEST_F(Images, SpritesLoadByReferenceAndBadOnesFailWithTheSceneThatNamesThem) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("alley-ui-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "ui");
    std::ofstream(root / "ui/knob.json") << R"({"name": "knob", "shapes": [{"type": "circle", "center": [50, 50], "radius": 40, "fill": "#ffffff"}]})";
    // Only drawing reads the shapes' meaning, and that is too late to fail.
    std::ofstream(root / "ui/broken.json") << R"({"name": "broken", "shapes": [{"type": "circle", "radius": 40, "fill": "#ffffff"}]})";
    // The content root is global, so it is saved here and put back below before the folder is
    // removed; later tests would otherwise look for content in a deleted folder.
    const std::string saved = engine::Content::Root();
    engine::Content::SetRoot(root.string());
    const auto sprite = engine::Assets::Load<engine::UiSprite>("ui/knob");
    // Stays empty if BuildScene does not throw, and the search for the reason below then fails, so
    // a missing error is noticed without an ADD_FAILURE.
    std::string message;
    try {
        engine::SceneLoader::BuildScene(
            world, engine::Json::parse(R"({"objects": [{"components": [{"type": "Image", "fields": {"sprite": "@ui/broken"}}]}]})"), "menu.json");
    } catch (const engine::ContentError& e) {
        // The error names the scene and the field holding the reference, because that is where an
        // author has to look. The sprite's own file and path are carried inside the reason.
        EXPECT_EQ(e.file(), "menu.json");
        EXPECT_EQ(e.path(), "/objects/0/components/0/fields/sprite");
        message = e.reason();
    }
    engine::Content::SetRoot(saved);
    std::filesystem::remove_all(root);
    EXPECT_EQ(sprite->name, "knob");
    EXPECT_EQ(sprite->shapes.size(), 1u);
    EXPECT_NE(message.find("ui/broken.json: /shapes/0/center: missing"), std::string::npos) << message;
    try {
        // Here shapes is an object where a list is needed. Parsed directly, with no scene around
        // it, the error names the sprite's own file.
        engine::UiSprite::Parse(engine::Json::parse(R"({"name": "x", "shapes": {}})"), "bad.json");
        ADD_FAILURE();
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "bad.json");
        EXPECT_EQ(e.path(), "/shapes");
    }
}

TEST(PixelImages, AreEmptyUntilTheyHoldEveryPixel) {
    EXPECT_TRUE(engine::PixelImage{}.empty());
    // Four pixels at 4 bytes each need 16 bytes, so 15 is one short and counts as empty even
    // though the width and height are set.
    EXPECT_TRUE((engine::PixelImage{2, 2, std::vector<uint8_t>(15)}.empty()));
    EXPECT_FALSE((engine::PixelImage{2, 2, std::vector<uint8_t>(16)}.empty()));
}

}  // namespace
