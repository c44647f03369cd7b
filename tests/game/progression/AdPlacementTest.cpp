/*
 * Checks which advert requests reach the mediator and when the release check lets date-checked
 * interstitials through. CheckForReleaseOn combines a date, the saved country and the ignore flag
 * into read_date::dev_release and the saved "dev_rel" value, and show_ad_with_date_checker then
 * either adds a request or adds none. The flags, the preferences and the mediator are shared by
 * the whole process, so SetUp resets them, and loops that depend on a clean start reset them again
 * for each case. The tests that choose their own day use a sleeping check object; the last two go
 * through the waking of an object instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediator.h"
#include "game/app/Registration.h"
#include "game/progression/AdPlacement.h"
#include "game/progression/read_date.h"
#include "game/progression/preloadingscene.h"

using engine::AdMediator;
using engine::AdRequest;
using engine::PlayerPrefs;

namespace {

class Adverts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
        // Starts from empty preferences. This matters because a saved non-zero "dev_rel" would
        // settle the check before the date or the country is looked at.
        PlayerPrefs::Use(nullptr);
        AdMediator::Instance().ClearRequests();
        read_date::dev_release = false;
        preloadingscene::ignore_country = false;
    }
    // The two flags are static and outlive the fixture, so they are put back for whatever test
    // runs next in the same process.
    void TearDown() override {
        read_date::dev_release = false;
        preloadingscene::ignore_country = false;
    }
    // Refers to the mediator's own list, so it shows requests made later and is empty again after
    // ClearRequests.
    const std::vector<AdRequest>& Ads() const { return AdMediator::Instance().requests(); }

    // A date-check object asleep, so the test chooses the day it checks on.
    read_date& MakeCheck() {
        engine::GameObject& go = world.CreateGameObject("DateChecker");
        // Must come before AddComponent. On an active object the component would wake at once and
        // check against today's date.
        go.SetActive(false);
        return go.AddComponent<read_date>();
    }

    engine::World world;
};

TEST_F(Adverts, NetworkNamesPickTheirNetworkAndAnythingElseLeavesTheChoiceToTheLayer) {
    AdPlacement::Show_Banner();
    // The last three names are not recognised: an empty one, one outside the known set, and
    // "Lumen", which fails because the match is case-sensitive. Each still produces a request,
    // with the network left blank.
    for (const char* name : {"admob", "chartboost", "lumen", "heyzap", "applovin", "facebook", "", "unity", "Lumen"}) {
        AdPlacement::show_ad_without_date_checker(name);
    }
    AdPlacement::Hide_Banner();
    const std::vector<AdRequest> expected = {
        {"ShowBanner", ""},
        {"ShowInterstitial", "admob"},
        {"ShowInterstitial", "chartboost"},
        {"ShowInterstitial", "lumen"},
        {"ShowInterstitial", "heyzap"},
        {"ShowInterstitial", "applovin"},
        {"ShowInterstitial", "facebook"},
        {"ShowInterstitial", ""},
        {"ShowInterstitial", ""},
        {"ShowInterstitial", ""},
        {"HideBanner", ""},
    };
    // Compares the whole list, so order and number count as well: a dropped, doubled or reordered
    // request fails.
    EXPECT_EQ(Ads(), expected);
}

TEST_F(Adverts, TheReleaseDateLetsDateCheckedInterstitialsThroughAndIsRememberedOnceReached) {
    struct Case {
        int day, month, year;
        bool released;
    };
    // The release day is 28.5.2016 and counts as released itself. Year outranks month and month
    // outranks day: 1.6.2016 passes although day 1 is below 28, and 31.12.2015 fails although its
    // day and month are both higher.
    const Case cases[] = {
        {27, 5, 2016, false}, {28, 5, 2016, true}, {29, 5, 2016, true}, {1, 6, 2016, true},
        {1, 1, 2017, true},   {31, 12, 2015, false}, {30, 4, 2016, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + "." + std::to_string(c.year));
        // Fresh preferences for each case. The release saved by 1.1.2017 would otherwise let
        // 31.12.2015 through.
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::SetString("which_country", "Germany");
        // Set to the opposite of the expected result, so a check that never wrote the flag would
        // fail.
        read_date::dev_release = !c.released;
        MakeCheck().CheckForReleaseOn(c.day, c.month, c.year);
        EXPECT_EQ(read_date::dev_release, c.released);
        // The default of -1 tells a saved 0 from a missing key: a refused check must write its
        // answer too.
        EXPECT_EQ(PlayerPrefs::GetInt("dev_rel", -1), c.released ? 1 : 0);
        AdMediator::Instance().ClearRequests();
        AdPlacement::show_ad_with_date_checker("admob");
        EXPECT_EQ(Ads().size(), c.released ? 1u : 0u);
    }
}

TEST_F(Adverts, ASavedReleaseSkipsTheDateWhateverTheCountry) {
    PlayerPrefs::SetInt("dev_rel", 1);
    PlayerPrefs::SetString("which_country", "Pakistan");
    // Both the year 2000 and the country would refuse the release, so the saved value alone can
    // bring it about.
    MakeCheck().CheckForReleaseOn(1, 1, 2000);
    EXPECT_TRUE(read_date::dev_release);
}

TEST_F(Adverts, TheCountryRuleHoldsDateCheckedInterstitialsBackUnlessIgnored) {
    struct Case {
        std::string country;
        bool ignoreCountry;
        bool shown;
    };
    // A country not looked up yet counts as the look-up's fallback; any other text,
    // however odd, is just another country.
    const Case cases[] = {
        {"Pakistan", false, false},
        {"Pakistan", true, true},
        {"Germany", false, true},
        {"", false, false},
        {"", true, true},
        {"pakistan", false, true},
        {" Pakistan", false, true},
        {std::string("Pak\0istan", 8), false, true},
        {std::string(5000, 'x'), false, true},
    };
    for (const Case& c : cases) {
        // Cuts the 5000-character name down to 20 in a failure message.
        SCOPED_TRACE(c.country.substr(0, 20) + (c.ignoreCountry ? " ignored" : ""));
        PlayerPrefs::Use(nullptr);
        AdMediator::Instance().ClearRequests();
        read_date::dev_release = false;
        PlayerPrefs::SetString("which_country", c.country);
        preloadingscene::ignore_country = c.ignoreCountry;
        // A day well past the release date, so the outcome depends on the country and the ignore
        // flag alone.
        MakeCheck().CheckForReleaseOn(1, 1, 2024);
        EXPECT_EQ(read_date::dev_release, c.shown);
        EXPECT_EQ(PlayerPrefs::GetInt("dev_rel"), c.shown ? 1 : 0);
        AdPlacement::show_ad_with_date_checker("admob");
        EXPECT_EQ(Ads().size(), c.shown ? 1u : 0u);
    }
}

TEST_F(Adverts, ACountrySavedAsAnotherTypeIsNotKnownYet) {
    // Reading the key as text finds no string in an int entry, so the case ends like the empty
    // country above: held back, with 0 saved.
    PlayerPrefs::SetInt("which_country", 7);
    MakeCheck().CheckForReleaseOn(1, 1, 2024);
    EXPECT_FALSE(read_date::dev_release);
    EXPECT_EQ(PlayerPrefs::GetInt("dev_rel"), 0);
}

TEST_F(Adverts, AnyNonZeroSavedReleaseCountsAndAnythingElseIsDecidedByTheDate) {
    struct Case {
        const char* name;
        // Writes the case's saved value, or nothing for the absent one, after the preferences have
        // been emptied.
        std::function<void()> seed;
        bool released;  // checked on a day before the release date
    };
    const std::vector<Case> cases = {
        {"1", [] { PlayerPrefs::SetInt("dev_rel", 1); }, true},
        {"-3", [] { PlayerPrefs::SetInt("dev_rel", -3); }, true},
        {"0", [] { PlayerPrefs::SetInt("dev_rel", 0); }, false},
        {"a string", [] { PlayerPrefs::SetString("dev_rel", "yes"); }, false},
        {"a float", [] { PlayerPrefs::SetFloat("dev_rel", 1.5f); }, false},
        {"absent", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::SetString("which_country", "Germany");
        c.seed();
        read_date::dev_release = false;
        // The date is before the release and the country is one that passes, so a true result can
        // only come from the saved value. A string or a float under the key is not read as an int
        // and leaves the decision to the date.
        MakeCheck().CheckForReleaseOn(1, 1, 2016);
        EXPECT_EQ(read_date::dev_release, c.released);
    }
}

TEST_F(Adverts, ADevelopmentBootMovesTheReleaseYearBackUnlessToldNotTo) {
    PlayerPrefs::SetString("which_country", "Germany");
    for (const bool keepDate : {false, true}) {
        SCOPED_TRACE(keepDate);
        read_date& check = MakeCheck();
        // A year far ahead, so the 2010 expected after the boot can only come from the controller
        // changing it.
        check.expected_year = 2999;
        engine::GameObject& bootObject = world.CreateGameObject("Boot");
        // The controller's fields are filled in while its object sleeps, because its work happens
        // on waking.
        bootObject.SetActive(false);
        auto& controller = bootObject.AddComponent<preloadingscene>();
        controller.date_checker = &check.gameObject();
        controller.doNotAlterDateChecker = keepDate;
        read_date::dev_release = false;
        // The development flag is global, so it is on just for the activation. The results are
        // checked with no frame stepped in between, as SetActive(true) wakes the controller before
        // it returns.
        engine::Log::SetDevelopmentBuild(true);
        bootObject.SetActive(true);
        engine::Log::SetDevelopmentBuild(false);
        EXPECT_EQ(check.expected_year, keepDate ? 2999 : 2010);
        EXPECT_EQ(read_date::dev_release, !keepDate);
    }
}

TEST_F(Adverts, TheCheckRunsOnWakeAgainstToday) {
    PlayerPrefs::SetString("which_country", "Germany");
    read_date& check = MakeCheck();
    check.gameObject().SetActive(true);
    EXPECT_TRUE(read_date::dev_release) << "the default release day is long past";
    // Guards the conversion from the system clock: C's broken-down time counts years from 1900 and
    // months from 0, so unconverted values would fail here or, in January, on the next line.
    EXPECT_GE(check.year, 2024);
    EXPECT_GE(check.month, 1);
    EXPECT_LE(check.month, 12);
}

}  // namespace
