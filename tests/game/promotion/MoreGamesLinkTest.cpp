// The more-games link fetchers on Android: a page of the promotion server holding a store
// address replaces the second more-games link; a page holding anything else, or a failed
// fetch, leaves it alone; the older fetcher tries again after scene loads while it fails.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Application.h"
#include "game/progression/links.h"
#include "game/promotion/remote_more_games.h"
#include "game/promotion/remote_more_games_global.h"
#include "tests/game/promotion/PromoSite.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

using namespace promo_test;

// This address must differ from the configured link, or the test of the older fetcher could not
// tell a failed fetch from a successful one.
constexpr const char* kCatalogue = "https://play.google.com/store/apps/dev?id=alleybrawl.games";

// The fixture poses as Android, where the fetchers are active, and starts from the configured
// links. A test calls Serve to put a page on a local server, lets a fetcher run, waits for the
// downloads and then compares the link and the paths the server was asked for.
class MoreGamesLink : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        links::ResetToConfigured();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    }
    // Platform and links are static, so both are put back for the tests that follow.
    void TearDown() override {
        engine::Application::SetPlatform(engine::RuntimePlatform::Linux);
        links::ResetToConfigured();
    }
    // Puts the same page at six addresses, two servers with three numbers each, so the result does
    // not depend on which number a fetcher asks for.
    void Serve(PromoSite& site, const std::string& page) {
        for (const char* server : {"global", "local"}) {
            for (int n = 1; n <= 3; ++n) site.answers["/more/" + std::string(server) + "/abrawl_" + std::to_string(n) + ".html"] = {200, page};
        }
        site.Start();
        // Assigning directly would build the new scope first and destroy the old one afterwards,
        // undoing the new overrides.
        scope.reset();  // the old scope puts the overrides back as it goes
        scope = std::make_unique<PromoServerScope>(site.Base());
    }

    engine::World world;
    std::unique_ptr<PromoServerScope> scope;
};

TEST_F(MoreGamesLink, TheMenusFetcherTakesAStoreAddressAndNothingElse) {
    struct Case {
        const char* page;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/dev?id=alleybrawl.games\n", true},
        {"  market://details?id=com.alleybrawl.rooftop  ", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://example.com/a b", false},
        {"", false},
        {"<html><body>Not found</body></html>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        engine::World caseWorld;
        PrepareShippedSceneWorld(caseWorld);
        links::ResetToConfigured();
        PromoSite site;
        Serve(site, c.page);
        caseWorld.scenes().LoadSceneNow("main_menu");
        // Read after the load, because the menu sets links of its own, and before the step that
        // starts the fetcher.
        const std::string before = links::more_games_link1();  // as the menu's own links set it
        caseWorld.Step(1.0 / 60.0);  // its start
        FinishDownloads(caseWorld);
        // The menu's fetcher may ask the global server only; the number is left open.
        for (const std::string& path : site.Asked()) EXPECT_EQ(path.rfind("/more/global/abrawl_", 0), 0u) << path;
        // An accepted address is expected without the blanks and line ends around it. An empty
        // page stays empty: both searches find nothing, and adding 1 to npos wraps to 0.
        std::string trimmed = c.page;
        trimmed.erase(0, trimmed.find_first_not_of(" \n"));
        trimmed.erase(trimmed.find_last_not_of(" \n") + 1);
        EXPECT_EQ(links::more_games_link1(), c.taken ? trimmed : before);
    }
}

TEST_F(MoreGamesLink, TheOlderFetcherTriesAgainAfterSceneLoadsWhileItFails) {
    PromoSite site;
    int failures = 2;
    site.fault = [&failures](const httplib::Request&, httplib::Response& res) {
        if (failures <= 0) return false;
        --failures;
        res.status = 500;
        return true;
    };
    Serve(site, kCatalogue);
    engine::GameObject& holder = world.CreateGameObject("MoreGames");
    // The holder must survive the scene loads below, since they are what makes the fetcher try
    // again.
    engine::DontDestroyOnLoad(holder);
    auto& fetcher = holder.AddComponent<remote_more_games>();
    fetcher.account_name_is = "abrawl";
    world.Step(1.0 / 60.0);
    FinishDownloads(world);
    EXPECT_TRUE(fetcher.can_fetch_url);
    EXPECT_FALSE(fetcher.once_in_life);
    EXPECT_NE(links::more_games_link1(), kCatalogue);
    // The first try failed above. The first load fails too, the second succeeds and the third must
    // ask nothing, which makes three requests in all.
    for (int load = 0; load < 3; ++load) {
        world.scenes().LoadSceneNow("sandbox");
        FinishDownloads(world);
    }
    EXPECT_FALSE(fetcher.can_fetch_url);
    EXPECT_EQ(links::more_games_link1(), kCatalogue);
    EXPECT_EQ(site.Asked().size(), 3u) << "two failures, one success, then no more";
    for (const std::string& path : site.Asked()) EXPECT_EQ(path.rfind("/more/local/abrawl_", 0), 0u) << path;

    // Off Android neither fetcher asks for anything.
    engine::Application::SetPlatform(engine::RuntimePlatform::Linux);
    world.CreateGameObject("Global").AddComponent<remote_more_games_global>().account_name_is = "abrawl";
    world.scenes().LoadSceneNow("sandbox");
    FinishDownloads(world);
    // The three earlier requests are still on record, so an unchanged count means nothing new was
    // asked.
    EXPECT_EQ(site.Asked().size(), 3u);
}

}  // namespace
