/*
 * Checks the page addresses that the links functions hand out, first with no component built and
 * then after a "links" component is built from JSON fields. Those addresses and the platform
 * setting live outside the world object, so the fixture resets both around each test. A test picks
 * the shop with the plate_form field or by switching the platform, builds the component, then
 * compares the addresses.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "game/app/Registration.h"
#include "game/progression/links.h"

namespace {

class LinkSet : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
        links::ResetToConfigured();
    }
    void TearDown() override {
        // The iOS test switches the platform for the whole process, so it goes back before the
        // links are reset.
        engine::Application::SetPlatform(platform);
        links::ResetToConfigured();
    }
    // The text is spliced in as the inside of a JSON object, so pass comma-separated members
    // without the outer braces.
    engine::GameObject& Make(const std::string& fields) {
        return engine::SceneLoader::BuildObject(
            world, engine::Json::parse(R"({"name": "links", "components": [{"type": "links", "fields": {)" + fields + "}}]}"),
            "links_test.json");
    }
    static std::string StorePage() {
        return engine::Content::ReadJson(engine::Content::Path("config/links.json"))["store_page"].get<std::string>();
    }

    // Read while the fixture is constructed, before a test body can change it.
    const engine::RuntimePlatform platform = engine::Application::platform();
    engine::World world;
};

TEST_F(LinkSet, BeforeAnyLinkSetRunsOnlyTheConfiguredPagesAreSet) {
    EXPECT_EQ(links::rate_us_link(), "");
    EXPECT_EQ(links::more_games_link(), "");
    EXPECT_EQ(links::more_games_link1(), StorePage());
    EXPECT_EQ(links::privacy_link(), StorePage());
    EXPECT_EQ(links::fb_link(), StorePage());
    EXPECT_EQ(StorePage().rfind("https://", 0), 0u);
}

TEST_F(LinkSet, AndroidPagesAndTheFetchedCataloguePageSurvivesTheStart) {
    Make(R"("plate_form": "android", "android_app_link": "https://s/app", "android_more_games": "https://s/more")");
    EXPECT_EQ(links::rate_us_link(), "https://s/app");
    EXPECT_EQ(links::more_games_link(), "https://s/more");
    EXPECT_EQ(links::more_games_link1(), "https://s/more");
    // The function returns a reference, so a fetched address can be assigned straight into it. The
    // step that follows must not put the component's own page back.
    links::more_games_link1() = "https://fetched/page";
    world.Step(1.0 / 60.0);
    EXPECT_EQ(links::more_games_link(), "https://s/more");
    EXPECT_EQ(links::more_games_link1(), "https://fetched/page");
}

TEST_F(LinkSet, AmazonPagesLeaveTheSecondCataloguePage) {
    Make(R"("plate_form": "amazon", "amazon_app_link": "https://z/app", "amazon_more_games": "https://z/more")");
    EXPECT_EQ(links::rate_us_link(), "https://z/app");
    EXPECT_EQ(links::more_games_link(), "https://z/more");
    EXPECT_EQ(links::more_games_link1(), StorePage());
}

TEST_F(LinkSet, OnIosTheAppIdsFollowTheStorePrefix) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IOS);
    // An Android address is given too, to show that it does not win on iOS.
    Make(R"("android_app_link": "https://s/app", "ios_rate_app": "111", "ios_more_app": "222")");
    const std::string prefix =
        engine::Content::ReadJson(engine::Content::Path("config/links.json"))["ios_app_link_prefix"].get<std::string>();
    EXPECT_EQ(links::rate_us_link(), prefix + "111");
    EXPECT_EQ(links::more_games_link(), prefix + "222");
    EXPECT_EQ(links::more_games_link1(), prefix + "222");
}

}  // namespace
