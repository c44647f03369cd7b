// The sample promotion server: request paths map only to files inside its directory, and
// pictures are drawn from their descriptions or refused when a description is broken.
#include "game/app/PromoServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Content.h"

namespace {

TEST(PromoServer, RequestPathsStayInsideTheSampleDirectory) {
    const std::string dir = engine::Content::Path("promo-sample");
    // The expected paths are built on the canonical directory, with links and dots resolved,
    // because that is the form in which the answer comes back. canonical throws if the directory
    // does not exist.
    const std::string root = std::filesystem::canonical(dir).string();
    struct Case {
        const char* path;
        std::optional<std::string> file;  // relative to the directory
    };
    // A path ending in a slash stands for the index.json in that directory. Dot segments are
    // refused for themselves, not for where they lead: "/../promo-sample/pictures.json" would end
    // up inside the directory again and still gets no file. A path must also start with exactly
    // one slash, so the doubled, the absent and the empty one are turned down.
    const std::vector<Case> cases = {
        {"/global/inst/inst_links.html", "global/inst/inst_links.html"},
        {"/geo/json/", "geo/json/index.json"},
        {"/../promo-sample/pictures.json", std::nullopt},
        {"/global/../../config/links.json", std::nullopt},
        {"/./pictures.json", std::nullopt},
        {"//etc/passwd", std::nullopt},
        {"global/inst/inst_links.html", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> file = PromoFileFor(dir, c.path);
        if (c.file) {
            EXPECT_EQ(file, root + "/" + *c.file) << c.path;
        } else {
            EXPECT_EQ(file, std::nullopt) << c.path;
        }
    }
}

TEST(PromoServer, PicturesAreDrawnFromWholeDescriptionsOnly) {
    const engine::Json good = engine::Json::parse(R"({"size": [64, 36], "top": "#e8572a", "bottom": "#2a1030", "mark": "#ffb020"})");
    const auto picture = DrawPromoPicture(good);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 36);
    EXPECT_FALSE(picture->empty());
    // The first byte is the red part of #e8572a, which is 0xe8.
    EXPECT_EQ(picture->pixels[0], 0xe8) << "the top row starts with the top colour";

    // Each text is valid JSON, so parsing succeeds and the refusal has to come from the drawing: a
    // size with one number, a zero width, a width of 4096, a colour given by name, two missing
    // colours, and a list in place of an object.
    for (const char* bad : {R"({"size": [64], "top": "#000000", "bottom": "#000000", "mark": "#000000"})",
                            R"({"size": [0, 10], "top": "#000000", "bottom": "#000000", "mark": "#000000"})",
                            R"({"size": [4096, 10], "top": "#000000", "bottom": "#000000", "mark": "#000000"})",
                            R"({"size": [8, 8], "top": "red", "bottom": "#000000", "mark": "#000000"})",
                            R"({"size": [8, 8], "top": "#000000"})", R"([1, 2])"}) {
        EXPECT_FALSE(DrawPromoPicture(engine::Json::parse(bad))) << bad;
    }
}

}  // namespace
