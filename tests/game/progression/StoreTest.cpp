/*
 * Runs the in-level item store, the controller that spends its items and the rewarded-video
 * button, checking that coins and item counts change by the right amounts. A purchase goes from an
 * offer's button through the store panel to the saved values and on to the HUD counters, and the
 * tests compare all of these. Opening the store during play stops time and closing it starts time
 * again. The video tests add an ad layer that holds the callback until the test closes the video,
 * so a reward can be checked as paid, refused or arriving late. Tests that write saved values
 * directly must let the controller or the store read them again before relying on its copy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Application.h"
#include "engine/services/HouseOnlyMediator.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/Registration.h"
#include "game/match/IngameGui.h"
#include "game/match/reward_video_interface.h"
#include "game/progression/purchase_meta.h"
#include "game/progression/show_values.h"
#include "game/progression/store_item_controller.h"
#include "game/progression/store_selection.h"
#include "tests/support/ChildPath.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A level as the store sees it: the player, the HUD with its three item counters, the
// consumable controller, the main camera and the shipped store panel under the HUD.
class StoreInLevel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // Drops any store left by an earlier test, so that the controller below wakes with no item
        // counts saved.
        PlayerPrefs::Use(nullptr);
        RegisterAllTypes();
        world.CreateGameObject("Main Camera").SetTag("MainCamera");
        player = &world.CreateGameObject("Player");
        player->SetTag("Player");
        GameObject& hudObject = world.CreateGameObject("HUD");
        hudObject.SetTag("ingamegui");
        // The HUD and its three counters are in place before the controller is added, because the
        // controller shows its counts there.
        hud = &hudObject.AddComponent<IngameGui>();
        hud->power_count = &Counter(hudObject, "power");
        hud->medi_kit_count = &Counter(hudObject, "medic");
        hud->Butt_Kick_Text = &Counter(hudObject, "buttkick");
        GameObject& items = world.CreateGameObject("Items");
        items.SetTag("store_item_controller");
        controller = &items.AddComponent<store_item_controller>();
        // The panel is placed under the HUD object. The player already exists by then, which is
        // how the store can tell a level from the menu.
        panel = &world.Instantiate(world.scenes().Prefab("hud/store_panel"), &hudObject.transform());
        store = panel->GetComponent<store_selection>();
        world.Step(kFrame);
    }

    engine::Text& Counter(GameObject& hudObject, const std::string& name) {
        return world.CreateGameObject(name, &hudObject.transform()).AddComponent<engine::Text>();
    }
    // Searches from the store panel and throws with the path when nothing is found, so the callers
    // need no null check.
    GameObject& Child(const std::string& path) {
        GameObject* found = FindChildPath(*panel, path);
        if (!found) throw std::runtime_error("no " + path + " in the store panel");
        return *found;
    }
    void Open() {
        panel->SetActive(true);
        world.Step(kFrame);
    }
    // No frame runs after the call. What the tests read next must therefore have changed within
    // the click itself.
    void Click(const std::string& path) { Child(path).GetComponent<engine::Button>()->onClick.Invoke(path); }
    // Returns the bare pointer, so a tab can be compared by identity with the store's normal and
    // selected sprites.
    const engine::UiSprite* TabSprite(int no) {
        return Child("Window/Tabs/Tab_" + std::to_string(no)).GetComponent<engine::Image>()->sprite.get();
    }

    engine::World world;
    GameObject* player = nullptr;
    IngameGui* hud = nullptr;
    store_item_controller* controller = nullptr;
    GameObject* panel = nullptr;
    store_selection* store = nullptr;
};

// The table gives each offer its tab, saved key, price and number of items. Offer_medic_2, for
// example, takes 50 coins and adds 3 to Player_Medic.
TEST_F(StoreInLevel, EveryOfferSpendsExactlyItsPriceOnItsOwnCountAndTheHudFollowsAtOnce) {
    struct Case {
        const char* offer;
        int tab;
        const char* key;
        int price;
        int items;
        // A pointer to a member picks the HUD counter that belongs to the offer, so one loop
        // serves all three item types.
        engine::Ref<engine::Text> IngameGui::*counter;
    };
    const Case cases[] = {
        {"Offer_medic_1", 1, "Player_Medic", 20, 1, &IngameGui::medi_kit_count},
        {"Offer_medic_2", 1, "Player_Medic", 50, 3, &IngameGui::medi_kit_count},
        {"Offer_medic_3", 1, "Player_Medic", 150, 10, &IngameGui::medi_kit_count},
        {"Offer_power_1", 2, "Intant_Power_Kill", 30, 1, &IngameGui::power_count},
        {"Offer_power_2", 2, "Intant_Power_Kill", 80, 3, &IngameGui::power_count},
        {"Offer_buttkick_1", 3, "Butt_Kicks", 15, 2, &IngameGui::Butt_Kick_Text},
        {"Offer_buttkick_2", 3, "Butt_Kicks", 35, 5, &IngameGui::Butt_Kick_Text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        // The balance is exactly the price. The first click must leave 0, and the second has
        // nothing to spend.
        PlayerPrefs::SetInt("total_coins", c.price);
        // All three counts start at 0, so the bought count equals the items in the offer and a
        // change to another type stands out.
        for (const char* key : {"Player_Medic", "Intant_Power_Kill", "Butt_Kicks"}) PlayerPrefs::SetInt(key, 0);
        Open();
        Click("Window/Tabs/Tab_" + std::to_string(c.tab));
        const std::string buy = std::string("Window/Offers/") + c.offer + "/Buy";
        ASSERT_TRUE(Child(buy).activeInHierarchy());
        EXPECT_EQ(Child(buy + "/Price").GetComponent<engine::Text>()->text, std::to_string(c.price));

        Click(buy);
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.items);
        // The parentheses are needed because ->* binds more loosely than the -> that follows it.
        EXPECT_EQ((hud->*c.counter)->text, std::to_string(c.items));
        EXPECT_EQ(Child("Window/Balance/Coins").GetComponent<engine::Text>()->text, "0");

        Click(buy);  // nothing left to pay with
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.items);
        // The two counts that the offer does not sell must still be 0 after both clicks.
        for (const char* other : {"Player_Medic", "Intant_Power_Kill", "Butt_Kicks"}) {
            if (std::string(other) != c.key) {
                EXPECT_EQ(PlayerPrefs::GetInt(other), 0) << other;
            }
        }
        // Closing here makes the next turn a new opening, which starts on tab one before the
        // offer's own tab is chosen.
        Click("Window/Close");
        EXPECT_FALSE(panel->activeSelf());
    }
}

// The first medic offer costs 20, so 19 coins is the largest balance that must be refused.
TEST_F(StoreInLevel, BuyingWithOneCoinTooFewBuysNothing) {
    PlayerPrefs::SetInt("total_coins", 19);
    PlayerPrefs::SetInt("Player_Medic", 0);
    Open();
    Click("Window/Offers/Offer_medic_1/Buy");
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 19);
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Medic"), 0);
    EXPECT_EQ(hud->medi_kit_count->text, "0");
}

TEST_F(StoreInLevel, OpenStoreFreezesPlayAndClosingResumesAtNormalSpeed) {
    Open();
    EXPECT_TRUE(store->is_game_play);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float frozenAt = engine::Time::time();
    // Thirty frames would be half a second of play. With the time scale at 0 nothing is added, so
    // the clock can be compared exactly.
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_EQ(engine::Time::time(), frozenAt);

    Click("Window/Close");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The clock moves on with a frame, not with the click, so one step is needed before it can be
    // later than the frozen time.
    world.Step(kFrame);
    EXPECT_GT(engine::Time::time(), frozenAt);

    Open();  // a second opening freezes as the first did
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(StoreInLevel, WithoutAPlayerTheStoreIsTheMenusAndLeavesTimeRunning) {
    world.Destroy(player);
    // A frame runs so that the player is gone before the store opens and looks for one.
    world.Step(kFrame);
    Open();
    EXPECT_FALSE(store->is_game_play);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(StoreInLevel, TabsShowTheirOwnOffersAndEveryOpeningStartsOnTabOne) {
    Open();
    // Reads the offer's own switch and not that of its parents, so the answer depends on the
    // chosen tab alone.
    auto shown = [&](const char* offer) { return Child(std::string("Window/Offers/") + offer).activeSelf(); };
    EXPECT_EQ(TabSprite(1), store->Selected_Sprite.get());
    EXPECT_TRUE(shown("Offer_medic_1"));
    EXPECT_FALSE(shown("Offer_power_1"));

    Click("Window/Tabs/Tab_3");
    // After the click, previous_num holds the tab now on show, whose sprite has to go back to
    // normal at the next change.
    EXPECT_EQ(store->previous_num, 3);
    EXPECT_EQ(TabSprite(1), store->Normal_Sprite.get());
    EXPECT_EQ(TabSprite(3), store->Selected_Sprite.get());
    // Tab 3 has to hide the offers of both other tabs, not just those of the tab it was opened
    // from.
    for (const char* offer : {"Offer_medic_1", "Offer_medic_2", "Offer_medic_3", "Offer_power_1", "Offer_power_2"}) {
        EXPECT_FALSE(shown(offer)) << offer;
    }
    EXPECT_TRUE(shown("Offer_buttkick_1"));
    EXPECT_TRUE(shown("Offer_buttkick_2"));

    Click("Window/Close");
    // The store was closed on tab 3. Opening it must bring back tab 1, with the sprites and the
    // offers changed together.
    Open();
    EXPECT_EQ(TabSprite(1), store->Selected_Sprite.get());
    EXPECT_EQ(TabSprite(3), store->Normal_Sprite.get());
    EXPECT_TRUE(shown("Offer_medic_1"));
    EXPECT_FALSE(shown("Offer_buttkick_1"));
}

// The three counts differ, so a label that reads another type's key would show the wrong number.
// No tab is clicked, because each count stands on its tab and not among the offers.
TEST_F(StoreInLevel, CountLabelsShowTheStoredCountOfTheirType) {
    PlayerPrefs::SetInt("total_coins", 1234);
    PlayerPrefs::SetInt("Player_Medic", 3);
    PlayerPrefs::SetInt("Intant_Power_Kill", 4);
    PlayerPrefs::SetInt("Butt_Kicks", 5);
    Open();
    EXPECT_EQ(Child("Window/Balance/Coins").GetComponent<engine::Text>()->text, "1234");
    EXPECT_EQ(Child("Window/Tabs/Tab_1/Owned/Count").GetComponent<engine::Text>()->text, "3");
    EXPECT_EQ(Child("Window/Tabs/Tab_2/Owned/Count").GetComponent<engine::Text>()->text, "4");
    EXPECT_EQ(Child("Window/Tabs/Tab_3/Owned/Count").GetComponent<engine::Text>()->text, "5");
}

TEST_F(StoreInLevel, ControllerDefaultsToTwoOfEachOnlyWhereNothingIsStored) {
    // The fixture's controller woke on an empty store.
    for (const char* key : {"Player_Medic", "Intant_Power_Kill", "Butt_Kicks"}) {
        EXPECT_EQ(PlayerPrefs::GetInt(key), 2) << key;
    }
    EXPECT_EQ(hud->power_count->text, "2");

    // A stored 0 means that the player has used up the kits, which is not the same as having no
    // saved count. The second controller must leave both 0 and 7 alone and not hand out two again.
    PlayerPrefs::SetInt("Player_Medic", 0);
    PlayerPrefs::SetInt("Intant_Power_Kill", 7);
    // No frame follows, so the values below are those left as soon as the component was added.
    world.CreateGameObject("Items again").AddComponent<store_item_controller>();
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Medic"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Intant_Power_Kill"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("Butt_Kicks"), 2);
}

TEST_F(StoreInLevel, SpendingStopsAtZeroAndNeedsAPlayerForKitsAndKicks) {
    PlayerPrefs::SetInt("Player_Medic", 1);
    PlayerPrefs::SetInt("Intant_Power_Kill", 1);
    PlayerPrefs::SetInt("Butt_Kicks", 1);
    // The counts were written behind the controller's back. Without this call it would still work
    // with the twos from its start.
    controller->calculate_variable_values();
    // Each item is used twice with one in stock. The second press must change nothing, or the
    // counts would fall to -1.
    for (int press = 0; press < 2; ++press) {
        controller->use_medic_kit();
        controller->consume_power_strike();
        controller->use_Butt_Kick();
    }
    for (const char* key : {"Player_Medic", "Intant_Power_Kill", "Butt_Kicks"}) {
        EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
    }
    EXPECT_EQ(controller->medic_pack_count, 0);
    EXPECT_EQ(controller->power_count, 0);
    EXPECT_EQ(controller->butt_Kicks, 0);
    EXPECT_EQ(hud->medi_kit_count->text, "0");
    EXPECT_EQ(hud->power_count->text, "0");
    EXPECT_EQ(hud->Butt_Kick_Text->text, "0");

    // A power strike is the fighter's own and is spent with no player known.
    PlayerPrefs::SetInt("Player_Medic", 1);
    PlayerPrefs::SetInt("Intant_Power_Kill", 1);
    controller->calculate_variable_values();
    // With no player the medic kit stays at 1, while the power strike still goes from 1 to 0.
    controller->player = nullptr;
    controller->use_medic_kit();
    controller->consume_power_strike();
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Medic"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Intant_Power_Kill"), 0);
}

// An ad layer whose rewarded video closes when the test says so.
class HeldVideoMediator : public engine::HouseOnlyMediator {
public:
    bool IsRewardVideoAvailable() const override { return ready; }
    // Ends the held video as watched or cancelled, and does nothing when no callback is held. The
    // callback is moved to a local first, so that one which asks for another video can store its
    // callback in onClosed while this one is still running.
    void Close(bool completed) {
        auto closed = std::move(onClosed);
        if (closed) closed(completed, "admob");
    }
    bool ready = false;

protected:
    // Keeps the callback without calling it. The video counts as open until the test calls Close,
    // which leaves room to change the world in between.
    void DoShowRewardedVideo(RewardedVideoClosed closed) override { onClosed = std::move(closed); }

private:
    RewardedVideoClosed onClosed;
};

// Adds a rewarded-video button and the held ad layer to the level with its store. The total starts
// at 100 and the level's coins at 40, the numbers the tests count from.
class RewardVideo : public StoreInLevel {
protected:
    void SetUp() override {
        StoreInLevel::SetUp();
        // The platform belongs to the whole program, so it is noted here and put back in TearDown
        // for the tests that follow.
        platformBefore = engine::Application::platform();
        auto owned = std::make_unique<HeldVideoMediator>();
        // The plain pointer is taken before ownership passes to AdMediator. It can be used until
        // TearDown installs another mediator, which replaces this one.
        ads = owned.get();
        engine::AdMediator::Install(std::move(owned));
        buttonObject = &world.CreateGameObject("Watch");
        button = &buttonObject->AddComponent<reward_video_interface>();
        PlayerPrefs::SetInt("total_coins", 100);
        hud->level_coins = 40;
    }
    void TearDown() override {
        engine::Application::SetPlatform(platformBefore);
        engine::AdMediator::Install(std::make_unique<engine::HouseOnlyMediator>());
    }

    engine::RuntimePlatform platformBefore = engine::RuntimePlatform::Linux;
    HeldVideoMediator* ads = nullptr;
    GameObject* buttonObject = nullptr;
    reward_video_interface* button = nullptr;
};

// A finished video adds the level's 40 coins to both amounts: 100 becomes 140 and 40 becomes 80. A
// cancelled one leaves 100 and 40.
TEST_F(RewardVideo, DoubleCoinsPaysOnlyForAVideoWatchedToTheEnd) {
    struct Case {
        bool completed;
        int coins;
        int levelCoins;
    };
    for (const Case c : {Case{true, 140, 80}, Case{false, 100, 40}}) {
        SCOPED_TRACE(c.completed);
        PlayerPrefs::SetInt("total_coins", 100);
        hud->level_coins = 40;
        // Pressing hides the button, so it is switched on again for each case.
        buttonObject->SetActive(true);
        button->is_double_coins = true;
        button->double_coins_pressed();
        // The button has to be gone while the video is still open, before it is known whether it
        // will be watched to the end.
        EXPECT_FALSE(buttonObject->activeSelf()) << "one doubling per result screen";
        ads->Close(c.completed);
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), c.coins);
        EXPECT_EQ(hud->level_coins, c.levelCoins);
    }
}

TEST_F(RewardVideo, PlainRewardShowsItsPanelAndPaysFixedOrRandomCoins) {
    GameObject& rewardPanel = world.CreateGameObject("RewardPanel");
    rewardPanel.SetActive(false);
    auto& coinsText = world.CreateGameObject("Coins").AddComponent<engine::Text>();
    // The reward panel and the label are optional parts of the button, and are wired here by hand.
    button->is_any_panel_to_enable = true;
    button->panel_to_enable_for_reward = &rewardPanel;
    button->coins_text = &coinsText;

    button->double_coins_pressed();
    ads->Close(true);
    EXPECT_TRUE(rewardPanel.activeSelf());
    EXPECT_EQ(coinsText.text, "10");
    // A plain reward pays a fixed 10 coins, so 100 becomes 110 whatever the level has earned.
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 110);

    button->random_coins_or_not = true;
    // The fixed seed makes every run draw the same amounts, so the check for 0 and 9 at the end
    // cannot fail by chance from run to run.
    engine::Random::Seed(7);
    std::vector<bool> seen(10, false);
    for (int i = 0; i < 300; ++i) {
        const int before = PlayerPrefs::GetInt("total_coins");
        button->double_coins_pressed();
        ads->Close(true);
        const int paid = PlayerPrefs::GetInt("total_coins") - before;
        // The two bounds stop the test at once, because paid is used as an index into the ten
        // entries of seen.
        ASSERT_GE(paid, 0);
        ASSERT_LE(paid, 9);
        EXPECT_EQ(coinsText.text, std::to_string(paid));
        seen[paid] = true;
    }
    EXPECT_TRUE(seen[0] && seen[9]) << "both ends of 0..9 are paid";
}

TEST_F(RewardVideo, TheStoresFreeCoinsVideoPaysOnceWatchedAndTheStoreKeepsThePayment) {
    GameObject& freeCoins = Child("Window/FreeCoins");
    panel->SetActive(true);
    world.Step(kFrame);
    // The cancelled video comes first, while the reward window is still hidden. In the other
    // order, the window left open by the paid one would spoil that check.
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed);
        PlayerPrefs::SetInt("total_coins", 100);
        // The balance was written directly to the saved values, so the store is told to read it
        // again before the video pays into it.
        store->get_count_of_items();
        Click("Window/FreeCoins");
        ads->Close(completed);
        const int paid = completed ? 25 : 0;
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 100 + paid);
        EXPECT_EQ(Child("Window/VideoReward").activeSelf(), completed);
        EXPECT_EQ(Child("Window/Balance/Coins").GetComponent<engine::Text>()->text, std::to_string(100 + paid));
        EXPECT_TRUE(freeCoins.activeSelf()) << "a plain reward may be watched again";
    }
    EXPECT_EQ(Child("Window/VideoReward/Coins").GetComponent<engine::Text>()->text, "25");
    Click("Window/VideoReward");
    EXPECT_FALSE(Child("Window/VideoReward").activeSelf());

    // A purchase after the reward spends from the balance that includes it.
    store->buy_medic_pack(&Child("Window/Offers/Offer_medic_1/Buy"));
    // The reward brought the balance to 125. A store still working with the old 100 would save an
    // amount 25 too low here.
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 125 - Child("Window/Offers/Offer_medic_1/Buy").GetComponent<purchase_meta>()->price);
}

// The ad layer still holds the callback when the button is destroyed, and closing the video runs
// it. Had the doubling gone through, the total would be 140 and not 100.
TEST_F(RewardVideo, AVideoClosingAfterItsButtonIsGonePaysNothingAndTouchesNothing) {
    button->is_double_coins = true;
    button->double_coins_pressed();
    world.Destroy(buttonObject);
    world.Step(kFrame);
    ads->Close(true);
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 100);
}

// On Android and iOS the button depends on whether a video is ready. On Linux it is shown even
// with none.
TEST_F(RewardVideo, OnPhonesTheButtonShowsOnlyWhileAVideoIsReady) {
    struct Case {
        engine::RuntimePlatform platform;
        bool ready;
        bool shown;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, false, false},
        {engine::RuntimePlatform::Android, true, true},
        {engine::RuntimePlatform::IOS, false, false},
        {engine::RuntimePlatform::Linux, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Application::PlatformName(c.platform));
        engine::Application::SetPlatform(c.platform);
        ads->ready = c.ready;
        // The button decides when it is switched on, so it goes off and on again after the
        // platform and the readiness are set. Where no video is ready on a phone, it has to switch
        // itself off again.
        buttonObject->SetActive(false);
        buttonObject->SetActive(true);
        EXPECT_EQ(buttonObject->activeSelf(), c.shown);
    }
}

}  // namespace
