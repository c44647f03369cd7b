// The house adverts of the shipped menu, filled from a promotion server on loopback: the
// banner and the icon tile rotate downloaded games at their periods and open their store
// pages through the link opener; the house interstitial answers the ad layer with a
// downloaded picture; panels switch the banner; nothing shows without pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Application.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/progression/links.h"
#include "game/progression/main_menu_1.h"
#include "game/promotion/Custom_Interstitial.h"
#include "game/promotion/custom_ad_panel.h"
#include "game/promotion/custom_ad_static.h"
#include "game/promotion/custom_banner_timer.h"
#include "game/promotion/more_games.h"
#include "game/promotion/native_icon_ad.h"
#include "tests/game/promotion/PromoSite.h"
#include "tests/support/ChildPath.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

using namespace promo_test;
using engine::GameObject;

// The running application takes this identifier, and the banner test also hands it to the site, so
// that one served entry is recognised as this game.
constexpr const char* kOwnId = "com.alleybrawl.streetfight";
constexpr double kFrame = 1.0 / 60.0;

// The first pixel byte identifies a served picture: the tests expect 100 plus the slot for game
// icons and 10 times the number for interstitials. A missing or empty texture gives -1, which
// matches neither.
int MarkOf(const engine::RawImage& image) { return image.texture && !image.texture->empty() ? image.texture->pixels[0] : -1; }

// The fixture prepares a world with fixed random numbers and clean static state, but loads no
// scene. A test creates its site and calls Open, which starts the server, boots the advert object
// and loads the menu. After that the test steps frames by hand, finds widgets by object name,
// presses buttons through their click events and reads the opened address back from the link
// opener's record.
class HouseAdsMenu : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        engine::Random::Seed(3);
        engine::Application::SetIdentifier(kOwnId);
        // The record and the links are static and would otherwise carry over from an earlier test
        // in the same process.
        engine::UrlOpener::ClearRecorded();
        links::ResetToConfigured();
        main_menu_1::coming_from_inner_scene = false;
        // The menu opens on its main panel, as after the first run.
        engine::PlayerPrefs::SetInt("language_selected", 1);
    }
    void TearDown() override { engine::UrlOpener::ClearRecorded(); }

    // Boots the advert object against the site, then opens the shipped menu.
    void Open(PromoSite& site) {
        // The order matters: the scope needs the started site's address, and it must be in place
        // before the advert object boots.
        site.Start();
        scope = std::make_unique<PromoServerScope>(site.Base());
        ads = &BootPromotion(world);
        world.scenes().LoadSceneNow("main_menu");
        Step(3);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Returns the first live object of that name, or null. Destroyed objects can still be in the
    // world's list, so they are skipped.
    GameObject* Named(const std::string& name) const {
        for (const auto& g : world.objects()) {
            if (g->name == name && !g->isDestroyed()) return g.get();
        }
        return nullptr;
    }
    template <class T>
    T& Widget(const std::string& name) const {
        GameObject* g = Named(name);
        EXPECT_TRUE(g) << name;
        return *g->GetComponent<T>();
    }
    // Fires the click event directly, without input or a hit test, so it works on a hidden button
    // too.
    static void Press(GameObject& button) { button.GetComponent<engine::Button>()->onClick.Invoke(button.name); }
    std::string LastOpened() const { return engine::UrlOpener::Recorded().empty() ? "" : engine::UrlOpener::Recorded().back(); }

    engine::World world;
    std::unique_ptr<PromoServerScope> scope;
    Get_Data_From_Server* ads = nullptr;
};

// Frame times at which the shown slot was drawn anew, over `seconds`: the routine draws
// one every period, and a repeated draw shows as no change, so every gap between changes
// must be a whole number of periods.
template <class W>
void ExpectRotationPeriod(const std::function<void()>& step, W& widget, double period, double seconds, int& changes,
                          const std::function<void()>& eachFrame) {
    // A negative time means no change has been seen yet. The first change only sets the reference
    // point, because the wait before it need not be a full period.
    double last = -1.0;
    int shown = widget.rand;
    changes = 0;
    for (double t = 0.0; t < seconds; t += kFrame) {
        step();
        // Runs after each step, whether or not the slot changed. An ASSERT inside the callback
        // leaves just the callback, and the loop goes on.
        eachFrame();
        if (widget.rand == shown) continue;
        if (last >= 0.0) {
            // With a period of 3 seconds, changes at 3 and 9 seconds give 2 periods: the draw at 6
            // repeated the slot. The tolerance is two frames expressed in periods, here 2 / 60 /
            // 3, about 0.011.
            const double periods = (t - last) / period;
            EXPECT_NEAR(periods, std::round(periods), 2.0 * kFrame / period) << "change at " << t;
        }
        last = t;
        shown = widget.rand;
        ++changes;
    }
}

TEST_F(HouseAdsMenu, BannerRotatesDownloadedGamesEveryThreeSecondsAndLeavesThisGameOut) {
    PromoSite site(kOwnId);  // native entry 3 is this game
    Open(site);
    custom_banner_timer& banner = Widget<custom_banner_timer>("HouseBanner");
    GameObject& bannerObj = *banner.banner_obj;
    EXPECT_TRUE(banner.game_images[3] == nullptr && banner.games_links[3].empty()) << "this game's own entry is left out";

    int changes = 0;
    bool sawHidden = false;
    // 45 seconds hold about 15 draws. Repeated slots do not count as changes, so the test asks for
    // no more than 5 of them below.
    ExpectRotationPeriod([this] { Step(); }, banner, custom_banner_timer::kRotateSeconds, 45.0, changes, [&] {
        // Slot 3 is empty: the banner hides rather than show an empty picture.
        ASSERT_EQ(bannerObj.activeSelf(), banner.rand != 3) << banner.rand;
        // Remembers that the empty slot really came up, otherwise the hiding rule would pass
        // without having been tried.
        sawHidden |= !bannerObj.activeSelf();
        if (banner.rand == 3) return;
        ASSERT_EQ(MarkOf(*banner.icon), 100 + banner.rand);
        ASSERT_EQ(banner.game_name->text, "GAME " + std::to_string(banner.rand));
    });
    EXPECT_GE(changes, 5);
    EXPECT_TRUE(sawHidden);

    while (banner.rand == 3) Step();
    // The wait above leaves a filled slot on show, since slot 3 has neither a link nor a visible
    // banner to press.
    Press(*FindChildPath(bannerObj, "Frame"));
    EXPECT_EQ(LastOpened(), StoreLink("com.other.native" + std::to_string(banner.rand)));
    Press(*FindChildPath(bannerObj, "Frame/Close"));
    EXPECT_FALSE(bannerObj.activeSelf());
    // Four seconds include at least one draw, which must not reopen a closed banner.
    Step(60 * 4);
    EXPECT_FALSE(bannerObj.activeSelf()) << "closed, it stays closed until the ad layer asks again";
    engine::AdMediator::Instance().ShowBanner(engine::BannerPosition::Bottom, engine::BannerType::SmartBanner);
    while (banner.rand == 3) Step(60 * 3);
    // The ad layer's request lifts the closing, but a draw of slot 3 would still hide the banner.
    // The loop above therefore steps whole periods until another slot is drawn.
    EXPECT_TRUE(bannerObj.activeSelf());
    engine::AdMediator::Instance().HideBanner();
    EXPECT_FALSE(bannerObj.activeSelf());
}

TEST_F(HouseAdsMenu, IconTileRotatesAndOpensTheShownGame) {
    // No identifier is passed, so no entry is this game's own. Each slot has a picture, and the
    // checks below need no exception for an empty one.
    PromoSite site;
    Open(site);
    native_icon_ad& tile = Widget<native_icon_ad>("HouseIconTile");
    int changes = 0;
    ExpectRotationPeriod([this] { Step(); }, tile, native_icon_ad::kRotateSeconds, 30.0, changes, [&] {
        ASSERT_EQ(MarkOf(*tile.icon), 100 + tile.rand);
        ASSERT_EQ(tile.game_name->text, "GAME " + std::to_string(tile.rand));
    });
    EXPECT_GE(changes, 4);
    // No frame passes between the press and the check, so rand still names the game that was on
    // show.
    Press(*FindChildPath(*Named("HouseIconTile"), "Icon"));
    EXPECT_EQ(LastOpened(), StoreLink("com.other.native" + std::to_string(tile.rand)));
}

TEST_F(HouseAdsMenu, InterstitialShowsTheDownloadedPictureAndOpensItsGame) {
    PromoSite site;
    Open(site);
    Custom_Interstitial& inst = Widget<Custom_Interstitial>("HouseInterstitial");
    GameObject& shown = inst.inst_bg->gameObject();
    GameObject& timer = *inst.TimerImageObj;
    ASSERT_FALSE(shown.activeSelf());
    ASSERT_EQ(Get_Data_From_Server::inst_counter, 1);

    engine::AdMediator::Instance().ShowInterstitial();
    ASSERT_TRUE(shown.activeInHierarchy());
    // Read after the showing, when the number belongs to the picture on screen. The number ties
    // mark and link together: picture 2 would have mark 20 and open com.other.inst2.
    const int picture = Get_Data_From_Server::inst_random_no;
    EXPECT_EQ(MarkOf(*inst.inst_bg), 10 * picture);
    // The count-down ring covers the close button, then gets out of the way.
    EXPECT_TRUE(timer.activeInHierarchy());
    // Six seconds are enough for the count-down to finish and hide its ring.
    Step(60 * 6);
    EXPECT_FALSE(timer.activeSelf());
    Press(shown);
    EXPECT_EQ(LastOpened(), StoreLink("com.other.inst" + std::to_string(picture)));
    EXPECT_FALSE(shown.activeSelf());

    // The first count-down left the ring inactive, so this showing has to switch it on again.
    engine::AdMediator::Instance().ShowInterstitial();
    EXPECT_TRUE(timer.activeInHierarchy()) << "each showing counts down again";
    Press(*FindChildPath(shown, "Close"));
    EXPECT_FALSE(shown.activeSelf());
    // Close has already hidden the advert. The press still arrives because Press invokes the event
    // itself.
    Press(*FindChildPath(shown, "Privacy"));
    EXPECT_EQ(LastOpened(), links::privacy_link());
}

TEST_F(HouseAdsMenu, WithoutDownloadedPicturesEveryWidgetStaysHidden) {
    // A fault handler that returns true has answered the request itself, while false leaves it to
    // the site's normal answer. The offline case has no handler and relies on the reachability
    // override instead.
    struct Case {
        const char* name;
        Fault fault;
        bool online;
    };
    const std::vector<Case> cases = {
        {"pictures missing", [](const httplib::Request& req, httplib::Response& res) {
             if (!req.path.ends_with(".jpg")) return false;
             res.status = 404;
             return true;
         }, true},
        {"server down", [](const httplib::Request&, httplib::Response& res) {
             res.status = 500;
             return true;
         }, true},
        {"offline", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, site and scope, so pictures or widgets of one case cannot
        // affect the next.
        engine::World caseWorld;
        PrepareShippedSceneWorld(caseWorld);
        PromoSite site;
        site.fault = c.fault;
        site.Start();
        PromoServerScope caseScope(site.Base());
        // Set before the boot, so that the advert object already starts with the case's connection
        // state.
        engine::Reachability::SetOverride(c.online);
        BootPromotion(caseWorld);
        caseWorld.scenes().LoadSceneNow("main_menu");
        // The interstitial waits for a request, so without this call its staying hidden would
        // prove nothing.
        engine::AdMediator::Instance().ShowInterstitial();
        // Ten seconds cover three banner periods. Checking after each frame also catches a widget
        // that flashes up briefly.
        for (int i = 0; i < 60 * 10; ++i) {
            caseWorld.Step(kFrame);
            for (const char* path : {"HouseBanner/BannerObj", "HouseInterstitial/InstBg", "HouseIconTile/Icon"}) {
                GameObject* root = nullptr;
                for (const auto& g : caseWorld.objects()) {
                    // The part before the slash names the root object and the rest is the path
                    // below it: "HouseBanner/BannerObj" gives "HouseBanner" and "BannerObj".
                    if (g->name == std::string(path).substr(0, std::string(path).find('/'))) root = g.get();
                }
                ASSERT_TRUE(root) << path;
                GameObject* part = FindChildPath(*root, std::string(path).substr(std::string(path).find('/') + 1));
                ASSERT_TRUE(part) << path;
                ASSERT_FALSE(part->activeInHierarchy()) << path << " at frame " << i;
            }
        }
    }
}

TEST_F(HouseAdsMenu, NewGamesButtonOpensAPromotedGameOrTheCatalogue) {
    PromoSite site;
    Open(site);
    GameObject& button = *Named("TopNewGames");
    ASSERT_TRUE(button.activeInHierarchy());
    // The promoted game may differ from press to press, so the check accepts any address that
    // begins with the common prefix, whatever number follows.
    for (int i = 0; i < 10; ++i) {
        Press(button);
        const std::string opened = LastOpened();
        EXPECT_EQ(opened.rfind(StoreLink("com.other.inst"), 0), 0u) << opened;
    }
    // With empty lists the button falls back to the maker's catalogue.
    std::fill(ads->top_new_games_links.begin(), ads->top_new_games_links.end(), "");
    // The list keeps its length and holds empty strings, so the button has to notice an empty link
    // and not just an empty list.
    Press(button);
    EXPECT_EQ(LastOpened(), links::more_games_link1());
}

TEST_F(HouseAdsMenu, SceneTilesAndPanelsRotateAtTheirPeriods) {
    PromoSite site;
    Open(site);
    // The built-in tile of the level strip: a new pick every 2 seconds, opened in the store.
    Named("LevelSelectionPanel")->SetActive(true);
    custom_ad_static& tile = Widget<custom_ad_static>("HouseStaticTile");
    std::vector<std::string> picks;
    for (int i = 0; i < 60 * 20; ++i) {
        Step();
        // Records a pick only when it differs from the one before, so a repeated draw adds nothing
        // to the list.
        if (picks.empty() || picks.back() != tile.pkg_id) picks.push_back(tile.pkg_id);
        ASSERT_TRUE(tile.icon->activeSelf());
        // Finds which entry the shown id belongs to, and the picture and name must come from that
        // same entry. An unknown id gives the list's size, which the next check rejects.
        const auto at = std::find(tile.games_links.begin(), tile.games_links.end(), tile.pkg_id) - tile.games_links.begin();
        ASSERT_LT(static_cast<size_t>(at), tile.games_links.size());
        ASSERT_EQ(tile.icon->GetComponent<engine::Image>()->sprite, tile.game_images[static_cast<size_t>(at)]);
        ASSERT_EQ(tile.game_name->text, tile.game_names[static_cast<size_t>(at)]);
    }
    EXPECT_GE(picks.size(), 3u);
    // 20 seconds at 2 seconds each make 10 new picks, plus the one already there at the start: 11.
    EXPECT_LE(picks.size(), 11u) << "at most one new pick every 2 seconds";
    Press(*FindChildPath(*Named("HouseStaticTile"), "Tile"));
    EXPECT_EQ(LastOpened(), "https://play.google.com/store/apps/details?id=" + tile.pkg_id);

    // The settings panel's promotion panels: one at a time, switched every 5 seconds.
    GameObject& settings = *Named("SettingsPanel");
    settings.SetActive(true);
    custom_ad_panel& panels = Widget<custom_ad_panel>("HousePanels");
    // Returns the index of the active panel and fails unless exactly one is active. It is called
    // after each frame, so a moment with two panels or none is caught as well.
    const auto shownPanel = [&] {
        int shown = -1, count = 0;
        for (size_t i = 0; i < panels.panels.size(); ++i) {
            if (panels.panels[i]->activeSelf()) shown = static_cast<int>(i), ++count;
        }
        EXPECT_EQ(count, 1);
        return shown;
    };
    int switches = 0;
    int current = shownPanel();
    for (int i = 0; i < 60 * 40; ++i) {
        Step();
        const int now = shownPanel();
        if (now != current) {
            ++switches;
            current = now;
        }
    }
    EXPECT_GE(switches, 1);
    // 40 seconds at 5 seconds each allow 8 switches. Fewer may be seen, because a switch to the
    // same panel is not counted.
    EXPECT_LE(switches, 8);
    settings.SetActive(false);

    // The exit panel's rotator shows the next of its panels each time it appears.
    GameObject& share = *Named("SharePanel");
    more_games& rotator = Widget<more_games>("MoreGamesPanels");
    std::vector<int> order;
    for (int shown = 0; shown < 4; ++shown) {
        share.SetActive(true);
        Step();
        // Notes 0 if the first panel is up and 1 otherwise. Four showings must alternate, as 0, 1,
        // 0, 1 or 1, 0, 1, 0; which panel comes first is left open.
        order.push_back(rotator.games_panels[0]->activeSelf() ? 0 : 1);
        share.SetActive(false);
    }
    EXPECT_NE(order[0], order[1]);
    EXPECT_EQ(order[0], order[2]);
    EXPECT_EQ(order[1], order[3]);
}

TEST_F(HouseAdsMenu, PanelsSwitchTheHouseBanner) {
    PromoSite site;
    Open(site);
    GameObject& bannerObj = *Widget<custom_banner_timer>("HouseBanner").banner_obj;
    // Lets a rotation pass first, so the cases start from a banner known to be showing.
    Step(60 * 4);
    ASSERT_TRUE(bannerObj.activeSelf());
    struct Case {
        const char* panel;
        bool banner;
    };
    // The expected states alternate, starting from a visible banner, so each panel has to change
    // what the one before it left behind.
    const std::vector<Case> cases = {{"SharePanel", false}, {"SettingsPanel", true}, {"LanguagesPanel", false}, {"LevelSelectionPanel", true}};
    for (const Case& c : cases) {
        Named(c.panel)->SetActive(true);
        // The wait exceeds one rotation period, so a draw must not undo what the panel set.
        Step(60 * 4);
        EXPECT_EQ(bannerObj.activeSelf(), c.banner) << c.panel;
        Named(c.panel)->SetActive(false);
    }
}

}  // namespace
