// The house adverts of the shipped level scene: the banner stands on the tap-to-play and
// pause screens with a downloaded game, goes when the ad layer hides banners, and the
// house interstitial fills the slot the ad layer cannot.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdMediator.h"
#include "engine/ui/RawImage.h"
#include "game/match/IngameGui.h"
#include "game/progression/game_data.h"
#include "game/promotion/Custom_Interstitial.h"
#include "game/promotion/custom_banner_timer.h"
#include "tests/game/promotion/PromoSite.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

using namespace promo_test;
using engine::GameObject;

// The fixture loads the shipped level scene against a local promotion server and runs it for one
// second before the test body. The server is started before the scope takes its address, and mode
// and level are chosen before the scene loads. Members are destroyed in reverse order, so the
// scope goes before the site it points to.
class HouseAdsLevel : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        engine::Random::Seed(5);
        site.Start();
        scope = std::make_unique<PromoServerScope>(site.Base());
        BootPromotion(world);
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 2;
        world.scenes().LoadSceneNow("1");
        Step(60);
    }
    void TearDown() override { ClearEnemyRegistry(); }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }
    template <class T>
    T& Widget(const std::string& name) const {
        for (const auto& g : world.objects()) {
            if (g->name == name && !g->isDestroyed()) return *g->GetComponent<T>();
        }
        // A reference has no empty value to return, so after recording the missing name the lookup
        // throws and ends the test.
        ADD_FAILURE() << name;
        throw std::runtime_error(name);
    }
    // activeInHierarchy also demands active parents, so a banner under a hidden screen does not
    // count as shown.
    static bool ShowsAGame(const custom_banner_timer& banner) {
        return banner.banner_obj->activeInHierarchy() && banner.icon->texture && !banner.icon->texture->empty();
    }

    engine::World world;
    PromoSite site;
    std::unique_ptr<PromoServerScope> scope;
};

TEST_F(HouseAdsLevel, BannerStandsOnTheWaitingAndPauseScreensAndTheInterstitialFillsItsSlot) {
    custom_banner_timer& banner = Widget<custom_banner_timer>("HouseBanner");
    EXPECT_TRUE(ShowsAGame(banner)) << "the tap-to-play screen";

    engine::AdMediator::Instance().HideBanner();
    EXPECT_FALSE(banner.banner_obj->activeSelf());
    // Four seconds outlast one three-second banner period, giving a rotation the chance to bring
    // the banner back wrongly.
    Step(60 * 4);
    EXPECT_FALSE(banner.banner_obj->activeSelf()) << "hidden banners stay hidden in play";

    Widget<IngameGui>("IngameGUI").game_pause();
    // Two frames are far less than a rotation period, so the pause itself must bring the banner
    // back.
    Step(2);
    EXPECT_TRUE(ShowsAGame(banner)) << "the pause screen";

    Custom_Interstitial& inst = Widget<Custom_Interstitial>("HouseInterstitial");
    // No frame is stepped before the checks: the picture must be up when the call returns.
    engine::AdMediator::Instance().ShowInterstitial();
    EXPECT_TRUE(inst.inst_bg->gameObject().activeInHierarchy());
    EXPECT_TRUE(inst.inst_bg->texture && !inst.inst_bg->texture->empty());
}

}  // namespace
