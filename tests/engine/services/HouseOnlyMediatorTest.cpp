/*
 * Checks the mediator that serves no ad network and answers requests by raising house-ad events.
 * Tests call it through the AdMediator interface or directly, then look at event counts, its
 * record of requests, the consent file or the log. Events and the reachability override are
 * static, so whatever a test subscribes or overrides must be undone before the next one. Consent
 * is tested over several mediators that share one file, each standing for a new run of the game.
 */
#include "engine/services/HouseOnlyMediator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Reachability.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Counts each house-ad event while the test runs.
class HouseAdEvents {
public:
    // Subscriptions are keyed by this object's address and the handlers capture it, so the counter
    // must stay where it was built.
    HouseAdEvents() {
        AdMediator::On_Show_Custom_Interstitial.Subscribe(this, [this] { ++interstitial; });
        AdMediator::On_Show_Custom_Banner.Subscribe(this, [this] { ++showBanner; });
        AdMediator::On_Hide_Custom_Banner.Subscribe(this, [this] { ++hideBanner; });
    }
    // The events are static and outlive this object; a handler left behind would count into a dead
    // one.
    ~HouseAdEvents() {
        AdMediator::On_Show_Custom_Interstitial.Unsubscribe(this);
        AdMediator::On_Show_Custom_Banner.Unsubscribe(this);
        AdMediator::On_Hide_Custom_Banner.Unsubscribe(this);
    }
    int interstitial = 0;
    int showBanner = 0;
    int hideBanner = 0;
};

class HouseOnlyMediatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::Clear();
    }
    // Drops the forced online state, which would otherwise carry over into later tests.
    void TearDown() override { Reachability::SetOverride(std::nullopt); }
};

TEST_F(HouseOnlyMediatorTest, EveryRequestRaisesTheHouseEventsThatFillItsSlot) {
    // The last three numbers are the expected event counts, in the order interstitial, show
    // banner, hide banner.
    struct Case {
        const char* name;
        bool online;
        std::function<void(AdMediator&)> request;
        int interstitial, showBanner, hideBanner;
    };
    // A banner request raises its event online and offline, an interstitial only online. Naming a
    // network changes nothing: Lumen online gives 1, 0, 0 just like a request without a name.
    const std::vector<Case> cases = {
        {"banner online", true, [](AdMediator& m) { m.ShowBanner(BannerPosition::Bottom, BannerType::SmartBanner); }, 0, 1, 0},
        {"banner offline", false, [](AdMediator& m) { m.ShowBanner(BannerPosition::Bottom, BannerType::SmartBanner); }, 0, 1, 0},
        {"hide banner", true, [](AdMediator& m) { m.HideBanner(); }, 0, 0, 1},
        {"interstitial online", true, [](AdMediator& m) { m.ShowInterstitial(); }, 1, 0, 0},
        {"interstitial offline", false, [](AdMediator& m) { m.ShowInterstitial(); }, 0, 0, 0},
        {"named interstitial online", true, [](AdMediator& m) { m.ShowInterstitial(AdNetwork::Lumen); }, 1, 0, 0},
        {"named interstitial offline", false, [](AdMediator& m) { m.ShowInterstitial(AdNetwork::AppLovin); }, 0, 0, 0},
        {"initialise", true, [](AdMediator& m) { m.Initialize(); }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Reachability::SetOverride(c.online);
        HouseOnlyMediator mediator;
        // A new counter for each case starts from zero. It is built after the mediator, so it
        // counts what the request raises and not what construction might.
        HouseAdEvents events;
        c.request(mediator);
        EXPECT_EQ(events.interstitial, c.interstitial) << c.name;
        EXPECT_EQ(events.showBanner, c.showBanner) << c.name;
        EXPECT_EQ(events.hideBanner, c.hideBanner) << c.name;
    }
}

TEST_F(HouseOnlyMediatorTest, NothingIsEverAvailableAndAVideoClosesUnwatched) {
    Reachability::SetOverride(true);
    HouseOnlyMediator mediator;
    EXPECT_FALSE(mediator.IsInterstitialAvailable());
    EXPECT_FALSE(mediator.IsRewardVideoAvailable());
    mediator.ShowBanner(BannerPosition::Bottom, BannerType::SmartBanner);
    // Asking for a banner raises the house event, yet the mediator itself does not claim to have
    // one on screen.
    EXPECT_FALSE(mediator.IsBannerOnScreen());

    std::vector<std::pair<bool, std::string>> closed;
    mediator.ShowRewardedVideo([&](bool completed, const std::string& network) { closed.emplace_back(completed, network); });
    // Checked with no polling in between: the callback must have run, exactly once, before
    // ShowRewardedVideo returned. A false first value means the video was not completed, so no
    // reward is due.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(closed[0].first);
}

TEST_F(HouseOnlyMediatorTest, RequestsAreRecordedWithTheirNetwork) {
    // Offline on purpose: the interstitials raise no event here but must still be recorded.
    Reachability::SetOverride(false);
    HouseOnlyMediator mediator;
    mediator.SetUserConsent(true);
    mediator.Initialize();
    mediator.ShowBanner(BannerPosition::Bottom, BannerType::SmartBanner);
    mediator.ShowInterstitial(AdNetwork::Lumen);
    mediator.HideBanner();
    mediator.ShowInterstitial();
    // A null callback is accepted, and the request is recorded all the same.
    mediator.ShowRewardedVideo(nullptr);
    // A query, not a request. The eight calls therefore leave seven entries.
    mediator.IsRewardVideoAvailable();
    const std::vector<AdRequest> expected = {
        {"SetUserConsent", ""}, {"Initialize", ""},       {"ShowBanner", ""},        {"ShowInterstitial", "lumen"},
        {"HideBanner", ""},     {"ShowInterstitial", ""}, {"ShowRewardedVideo", ""},
    };
    EXPECT_EQ(mediator.requests(), expected);
    mediator.ClearRequests();
    EXPECT_TRUE(mediator.requests().empty());
}

TEST_F(HouseOnlyMediatorTest, NetworkNamesMapBothWaysAndNothingElseMatches) {
    const std::vector<std::pair<std::string, AdNetwork>> names = {
        {"admob", AdNetwork::Admob},     {"chartboost", AdNetwork::Chartboost}, {"lumen", AdNetwork::Lumen},
        {"heyzap", AdNetwork::Heyzap},   {"applovin", AdNetwork::AppLovin},     {"facebook", AdNetwork::Facebook},
    };
    // Each pair is checked in both directions, so a name and its enum value cannot drift apart.
    for (const auto& [name, network] : names) {
        EXPECT_EQ(AdNetworkFromName(name), network) << name;
        EXPECT_EQ(AdNetworkName(network), name);
    }
    // Matching is exact: a capital letter, a trailing space or an unknown name gives nullopt and
    // not a nearest guess.
    for (const char* other : {"", "Lumen", "unity", "admob "}) EXPECT_EQ(AdNetworkFromName(other), std::nullopt) << other;
}

TEST_F(HouseOnlyMediatorTest, ConsentAnswerSurvivesIntoTheNextRun) {
    const fs::path dir = fs::temp_directory_path() / ("alley-consent-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "ad_consent";
    {
        HouseOnlyMediator first(file);
        EXPECT_FALSE(first.ConsentWasSet());
        // A refusal is also an answer: ConsentWasSet turns true while HasUserConsent stays false,
        // and the next run must be able to tell this from never having been asked.
        first.SetUserConsent(false);
        EXPECT_TRUE(first.ConsentWasSet());
    }
    {
        // Built after the first mediator is gone, so its answer can come only from the file.
        HouseOnlyMediator second(file);
        EXPECT_TRUE(second.ConsentWasSet());
        EXPECT_FALSE(second.HasUserConsent());
        second.SetUserConsent(true);
    }
    EXPECT_TRUE(HouseOnlyMediator(file).HasUserConsent());

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next mediator reads it. Unreadable content counts as no answer and is logged.
    std::ofstream(file) << "garbage";
    HouseOnlyMediator corrupt(file);
    EXPECT_FALSE(corrupt.ConsentWasSet());
    EXPECT_TRUE(Log::Contains("ADS: consent file"));

    // The parent directory does not exist, so saving fails. The answer still holds for this run,
    // and the log tells that it was not kept.
    HouseOnlyMediator unwritable(dir / "missing-dir" / "ad_consent");
    unwritable.SetUserConsent(true);
    EXPECT_TRUE(unwritable.HasUserConsent());
    EXPECT_TRUE(Log::Contains("ADS: cannot write consent file"));
    fs::remove_all(dir);
}

TEST_F(HouseOnlyMediatorTest, InstanceIsHouseOnlyUntilAnotherIsInstalled) {
    AdMediator& first = AdMediator::Instance();
    EXPECT_NE(dynamic_cast<HouseOnlyMediator*>(&first), nullptr);
    EXPECT_EQ(&AdMediator::Instance(), &first);
    auto replacement = std::make_unique<HouseOnlyMediator>();
    // Taken before the move, because the unique_ptr is null afterwards.
    AdMediator* installed = replacement.get();
    AdMediator::Install(std::move(replacement));
    EXPECT_EQ(&AdMediator::Instance(), installed);
}

}  // namespace
}  // namespace engine
