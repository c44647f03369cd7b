/*
 * Samples chosen pixels of generated pictures and compares them with the colours requested. Sizes
 * and counts are picked so that each feature lands on whole pixels, and sample points lie inside a
 * feature rather than on its border. Pixel row 0 is the top of a picture, which the facade door
 * and sky tests rely on. The last test covers sizes and cell counts of zero or below.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/ProceduralTexture.h"

namespace engine {
namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};

// Compares all four channels, alpha included. A tolerance of 0.01 is about 2.5 steps of an 8-bit
// channel, enough to absorb rounding when a colour is stored as bytes.
bool Near(const glm::vec4& a, const glm::vec4& b, float tolerance = 0.01f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec4(tolerance)));
}

TEST(ProceduralTexture, CheckerAndStripesAlternateTheirColours) {
    // Two cells each way over 8 pixels make 4-pixel squares, so the four corners fall in four
    // different cells and diagonal ones match.
    const TextureData checker = ProceduralTexture::Checker(8, 8, 2, 2, kRed, kBlue);
    EXPECT_TRUE(Near(checker.GetPixel(0, 0), kRed));
    EXPECT_TRUE(Near(checker.GetPixel(7, 0), kBlue));
    EXPECT_TRUE(Near(checker.GetPixel(0, 7), kBlue));
    EXPECT_TRUE(Near(checker.GetPixel(7, 7), kRed));

    // Bands are two pixels thick: rows 0-1 are red, 2-3 blue and 4-5 red again. The last argument
    // turns them, so the same pattern then runs along x.
    const TextureData across = ProceduralTexture::Stripes(8, 8, 2, kRed, kBlue, false);
    EXPECT_TRUE(Near(across.GetPixel(5, 0), kRed));
    EXPECT_TRUE(Near(across.GetPixel(5, 2), kBlue));
    EXPECT_TRUE(Near(across.GetPixel(5, 4), kRed));
    const TextureData down = ProceduralTexture::Stripes(8, 8, 2, kRed, kBlue, true);
    EXPECT_TRUE(Near(down.GetPixel(0, 5), kRed));
    EXPECT_TRUE(Near(down.GetPixel(2, 5), kBlue));
}

TEST(ProceduralTexture, NoiseIsFixedBySeedAndStaysBetweenItsColours) {
    const TextureData a = ProceduralTexture::Noise(32, 32, 4, glm::vec4(0, 0, 0, 1), glm::vec4(1), 5);
    const TextureData again = ProceduralTexture::Noise(32, 32, 4, glm::vec4(0, 0, 0, 1), glm::vec4(1), 5);
    const TextureData other = ProceduralTexture::Noise(32, 32, 4, glm::vec4(0, 0, 0, 1), glm::vec4(1), 6);
    EXPECT_EQ(a.pixels, again.pixels);
    EXPECT_NE(a.pixels, other.pixels);
    std::set<uint8_t> levels;
    // Pixels hold four bytes each, so a step of 4 collects the red values. Running from black to
    // white makes red the noise level itself.
    for (size_t i = 0; i < a.pixels.size(); i += 4) levels.insert(a.pixels[i]);
    EXPECT_GT(levels.size(), 16u) << "noise should vary smoothly, not be flat";
    // Tiles without a seam: the first column continues the last one.
    EXPECT_NEAR(a.GetPixel(0, 10).r, a.GetPixel(31, 10).r, 0.15f);
}

TEST(ProceduralTexture, RoadHasEdgeLinesDashedDividersAndAsphalt) {
    RoadStyle style;
    style.width = 64;
    style.height = 100;
    style.lanes = 2;
    style.dashes = 2;
    style.edgeInset = 0.1f;
    style.lineWidth = 0.04f;
    // The road runs along x, and y crosses it. An inset of 0.1 on 100 rows puts edge lines around
    // rows 10 and 90, and a width of 0.04 makes them 4 rows thick, so row 89 still hits the far
    // one.
    const TextureData road = ProceduralTexture::Road(style);
    EXPECT_TRUE(Near(road.GetPixel(3, 10), style.mark)) << "edge line";
    EXPECT_TRUE(Near(road.GetPixel(40, 89), style.mark)) << "other edge line";
    // Two lanes put one divider at row 50. Two dashes over 64 pixels repeat every 32, with x = 3
    // inside a dash and x = 20 in the gap after it.
    EXPECT_TRUE(Near(road.GetPixel(3, 50), style.mark)) << "divider dash";
    EXPECT_FALSE(Near(road.GetPixel(20, 50), style.mark)) << "gap between dashes";
    // Row 30 is mid-lane, between the edge line at 10 and the divider at 50. The wider tolerance
    // leaves room for variation in the asphalt.
    EXPECT_NEAR(road.GetPixel(10, 30).r, style.asphalt.r, 0.05f);
}

TEST(ProceduralTexture, FacadeLightsTheShareOfWindowsItIsAsked) {
    FacadeStyle style;
    style.width = 120;
    style.height = 120;
    style.windowColumns = 3;
    style.windowRows = 3;
    // Window centres sit in each cell's middle, clear of the mullion.
    auto litWindows = [&](const TextureData& t) {
        int lit = 0;
        for (int row = 0; row < 3; ++row) {
            // Three cells over 120 pixels are 40 wide, so the samples fall at x = 13, 53, 93 and y
            // = 20, 60, 100.
            for (int col = 0; col < 3; ++col) lit += Near(t.GetPixel(col * 40 + 13, row * 40 + 20), style.litWindow) ? 1 : 0;
        }
        return lit;
    };
    // Fractions 0 and 1 have certain outcomes, 0 or 9 windows, however individual windows are
    // picked.
    style.litFraction = 0.0f;
    EXPECT_EQ(litWindows(ProceduralTexture::Facade(style)), 0);
    style.litFraction = 1.0f;
    EXPECT_EQ(litWindows(ProceduralTexture::Facade(style)), 9);
    // Zero columns must leave a plain wall instead of dividing by zero when the cell width is
    // worked out.
    style.windowColumns = 0;
    const TextureData wall = ProceduralTexture::Facade(style);
    EXPECT_EQ(litWindows(wall), 0);
    EXPECT_TRUE(Near(wall.GetPixel(0, 0), style.mortar));
}

TEST(ProceduralTexture, AFacadeDoorReplacesAGroundFloorWindowAndStandsOnTheBottomEdge) {
    FacadeStyle style;
    style.width = 120;
    style.height = 120;
    style.windowColumns = 3;
    style.windowRows = 3;
    style.litFraction = 1.0f;
    style.door = {0.1f, 0.6f, 0.2f, 1.0f};
    style.doorColumn = 1;
    // Column 1 covers x 40..79, so x = 60 is its middle, and row 119 is the last row of the
    // picture. Points (13, 100) and (53, 60) are the neighbouring window and the one directly
    // above the door.
    const TextureData front = ProceduralTexture::Facade(style);
    EXPECT_TRUE(Near(front.GetPixel(60, 119), style.door)) << "down to the foot of the wall";
    EXPECT_TRUE(Near(front.GetPixel(60, 100), style.door));
    EXPECT_TRUE(Near(front.GetPixel(13, 100), style.litWindow)) << "the other ground-floor windows stay";
    EXPECT_TRUE(Near(front.GetPixel(53, 60), style.litWindow)) << "the floor above keeps its window";
    // Columns count from 0 to 2, so these are the nearest values outside on either side; both must
    // mean no door.
    for (int outside : {-1, 3}) {
        style.doorColumn = outside;
        EXPECT_FALSE(Near(ProceduralTexture::Facade(style).GetPixel(60, 119), style.door)) << outside;
    }
}

TEST(ProceduralTexture, SkyRunsFromTopToHorizon) {
    // Eleven rows give an exact middle: row 5 is 5/10 of the way, an even mix of blue and red.
    const TextureData sky = ProceduralTexture::SkyGradient(4, 11, kBlue, kRed);
    EXPECT_TRUE(Near(sky.GetPixel(0, 0), kBlue));
    EXPECT_TRUE(Near(sky.GetPixel(3, 10), kRed));
    EXPECT_TRUE(Near(sky.GetPixel(2, 5), glm::vec4(0.5f, 0, 0.5f, 1)));
}

TEST(ProceduralTexture, NonsenseSizesGiveEmptyPictures) {
    EXPECT_TRUE(ProceduralTexture::Checker(0, 8, 2, 2, kRed, kBlue).empty());
    EXPECT_TRUE(ProceduralTexture::Noise(-1, 8, 2, kRed, kBlue, 1).empty());
    FacadeStyle facade;
    facade.width = 0;
    EXPECT_TRUE(ProceduralTexture::Facade(facade).empty());
    EXPECT_FALSE(ProceduralTexture::Checker(4, 4, 0, -2, kRed, kBlue).empty()) << "cell counts clamp to one";
}

}  // namespace
}  // namespace engine
