// The shipped menu scene: the panel it opens on (first run, a level's Next, Upgrade and
// Home), the level strip per mode, the exit question, the store, keyboard play, and
// broken saved values that must not break the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuNavigation.h"
#include "game/progression/game_data.h"
#include "game/progression/read_date.h"
#include "game/progression/main_menu_1.h"
#include "game/progression/purchase_meta.h"
#include "game/progression/store_selection.h"
#include "tests/support/ChildPath.h"
#include "tests/support/ShippedSceneSetup.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Loads the shipped menu into a fresh world for each test. The usual order is to set the saved
// values and the static return flags first, then call Load, because the menu chooses its opening
// panel on arrival. The tests then act through the menu pointer, injected keys or button events.
class MainMenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        engine::Application::ClearQuitRequest();
        // These flags are static and outlive the world, so they are cleared both before and after
        // each test.
        main_menu_1::coming_from_inner_scene = false;
        main_menu_1::UpGradeBtnPressed = false;
        game_data::Instance()->ModeNo = 1;
    }
    void TearDown() override {
        engine::Application::ClearQuitRequest();
        main_menu_1::coming_from_inner_scene = false;
        main_menu_1::UpGradeBtnPressed = false;
    }

    // May be called again within a test to play another visit. Each call fetches the menu pointer
    // anew, since the reload replaces the canvas that the old one belonged to.
    void Load() {
        world.scenes().LoadSceneNow("main_menu");
        Step(3);
        menu = GameObject::Find("MainMenuCanvas")->GetComponent<main_menu_1>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }
    // The press gets a frame of its own before the release, so the game sees the key go down; two
    // more frames let the menu react.
    void Key(const char* name) {
        engine::Input::InjectKey(name, true);
        Step();
        engine::Input::InjectKey(name, false);
        Step(2);
    }
    static bool Shown(const engine::Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }
    // Shown or hidden, by name (Find sees only active objects).
    GameObject* Named(const std::string& name) const {
        for (const auto& g : world.objects()) {
            // An object marked as destroyed can still be in the list, so it is skipped in case a
            // live one has the same name.
            if (g->name == name && !g->isDestroyed()) return g.get();
        }
        return nullptr;
    }
    // Looks at the whole parent chain, so an active child of a closed panel counts as hidden. A
    // name that is not found counts as hidden too.
    bool Shown(const char* name) const {
        const GameObject* g = Named(name);
        return g && g->activeInHierarchy();
    }
    static int Logged(const std::string& start) {
        // rfind with position 0 can match only at the start of the line, which makes this a prefix
        // count; the rest of the message may vary.
        return static_cast<int>(std::count_if(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                                              [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
    }

    engine::World world;
    main_menu_1* menu = nullptr;
};

// The two static flags a level leaves behind, and the one panel the menu must open for them.
struct ReturnCase {
    bool coming_from_inner_scene;
    bool UpGradeBtnPressed;
    const char* opens;  // the panel's object name
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.opens; }

class MenuReturn : public MainMenuScene, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(MenuReturn, ALevelsWayBackOpensItsPanelAndOnlyThat) {
    const ReturnCase c = GetParam();
    // A language already chosen keeps the language panel from opening in place of the expected
    // one.
    PlayerPrefs::SetInt("language_selected", 1);
    main_menu_1::coming_from_inner_scene = c.coming_from_inner_scene;
    main_menu_1::UpGradeBtnPressed = c.UpGradeBtnPressed;
    Load();
    // Checks all four panels in each case. With both flags set, character_selection must be shown
    // and the other three hidden.
    for (const char* panel : {"MainMenuPanel", "character_selection", "LevelSelectionPanel", "LanguagesPanel"}) {
        EXPECT_EQ(Shown(panel), std::string(panel) == c.opens) << panel;
    }
    EXPECT_FALSE(main_menu_1::UpGradeBtnPressed) << "the upgrade flag is spent on arrival";
    // A missing int key reads as 0 as well, so these three show the value a reader gets, not that
    // the key was written.
    for (const char* key : {"Intant_Power_Kill", "Player_Medic", "first_time"}) EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
    for (const char* key : {"Music", "Sound"}) EXPECT_EQ(PlayerPrefs::GetString(key), "no") << key;
    for (const char* key : {"1levels_unlocked", "2levels_unlocked", "3levels_unlocked"}) EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    // Each logged line becomes a failure carrying its own text, so arriving at the menu must log
    // nothing.
    for (const std::string& line : engine::Log::Lines()) ADD_FAILURE() << line;
}

// The middle row has both flags set and shows that the upgrade flag takes precedence over the
// plain return to the level strip.
INSTANTIATE_TEST_SUITE_P(NextUpgradeHome, MenuReturn,
                         ::testing::Values(ReturnCase{true, false, "LevelSelectionPanel"},
                                           ReturnCase{true, true, "character_selection"},
                                           ReturnCase{false, false, "MainMenuPanel"}));

TEST_F(MainMenuScene, AFirstRunAsksForTheLanguageBeforeTheMenu) {
    Load();
    EXPECT_TRUE(Shown("LanguagesPanel"));
    EXPECT_FALSE(Shown("MainMenuPanel"));
    // The key already holds 1 while the panel is still open; picking a language then overwrites
    // it, here with 6.
    EXPECT_EQ(PlayerPrefs::GetInt("language_selected"), 1);
    menu->language_selection_panel(6);
    EXPECT_EQ(PlayerPrefs::GetInt("language_selected"), 6);
    EXPECT_TRUE(Shown("MainMenuPanel"));
}

// One saved count and the strip it must produce. There are 24 levels on three pages of eight, so a
// count of 11 opens levels 1 to 11, highlights 11 and shows page 2, which holds 9 to 16.
struct StripCase {
    const char* name;
    int mode;
    int unlocked;     // the mode's saved count
    int open;         // buttons shown playable
    int newest;       // 0: no highlight
    int page;         // the page shown
};
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class LevelStrip : public MainMenuScene, public ::testing::WithParamInterface<StripCase> {};

TEST_P(LevelStrip, ShowsTheModesUnlockedLevelsAndHighlightsTheNewest) {
    const StripCase c = GetParam();
    PlayerPrefs::SetInt("language_selected", 1);
    // The other modes keep counts of their own that must not show.
    for (int m = 1; m <= 3; ++m) PlayerPrefs::SetInt(std::to_string(m) + "levels_unlocked", m == c.mode ? c.unlocked : 5);
    game_data::Instance()->ModeNo = c.mode;
    main_menu_1::coming_from_inner_scene = true;
    Load();
    Step(25);  // the glide takes 20 frames
    ASSERT_TRUE(Shown("LevelSelectionPanel"));
    // Each level has a button and a lock, and exactly one of the two is active. activeSelf is used
    // because pages out of view hide their children whatever the child's own state is.
    for (int level = 1; level <= 24; ++level) {
        const GameObject* button = Named("Level" + std::to_string(level));
        const GameObject* lock = Named("Locked" + std::to_string(level));
        ASSERT_TRUE(button && lock);
        EXPECT_EQ(button->activeSelf(), level <= c.open) << "level " << level;
        EXPECT_EQ(lock->activeSelf(), level > c.open) << "level " << level;
    }
    const GameObject* glow = Named("NewestGlow");
    ASSERT_NE(glow, nullptr);
    // The glow is a single object that moves under the newest level's button, so its parent tells
    // which level is highlighted. With no newest level it is just switched off.
    EXPECT_EQ(glow->activeSelf(), c.newest > 0);
    if (c.newest > 0) {
        EXPECT_EQ(glow->transform().parent()->gameObject().name, "Level" + std::to_string(c.newest));
    }
    for (int page = 1; page <= 3; ++page) EXPECT_EQ(Shown(("Page" + std::to_string(page)).c_str()), page == c.page) << page;
    // The page in view sits where page one starts: its first button under the marker.
    const GameObject* first = Named("Level" + std::to_string((c.page - 1) * 8 + 1));
    EXPECT_NEAR(first->transform().position().x, GameObject::Find("Com1")->transform().position().x, 1.0f);
}

// A count of 25 is one past the last level: all 24 are open, none is newest and the strip shows
// page 1. A count of -3 is treated as 1.
INSTANTIATE_TEST_SUITE_P(Modes, LevelStrip,
                         ::testing::Values(StripCase{"new player", 1, 1, 1, 1, 1}, StripCase{"level two won", 1, 2, 2, 2, 1},
                                           StripCase{"second page", 1, 11, 11, 11, 2},
                                           StripCase{"arena on its own count", 2, 3, 3, 3, 1},
                                           StripCase{"all won", 1, 25, 24, 0, 1},
                                           StripCase{"broken count", 3, -3, 1, 1, 1}));

TEST_F(MainMenuScene, ABrokenCountIsLoggedAndALockedLevelCannotBeStarted) {
    PlayerPrefs::SetInt("language_selected", 1);
    PlayerPrefs::SetInt("1levels_unlocked", -3);
    main_menu_1::coming_from_inner_scene = true;
    Load();
    // At least one line, as the count may be read more than once during the load.
    EXPECT_GE(Logged("level_selection_locking: mode 1 has -3 unlocked levels saved"), 1);
    // The broken count reads as 1, so level 7 is locked; the call must be refused and leave the
    // level panel open.
    menu->level_btn_pressed(7);
    Step(3);
    EXPECT_EQ(Logged("main_menu_1: level 7 is not unlocked"), 1);
    EXPECT_TRUE(Shown("LevelSelectionPanel")) << "the menu still works";
    EXPECT_FALSE(Shown("LoadingPanel"));
}

TEST_F(MainMenuScene, TheExitQuestionIsAskedOncePerVisit) {
    PlayerPrefs::SetInt("language_selected", 1);
    // -1 stands for not answered yet; yes_or_no later stores 1 or 0 in its place.
    PlayerPrefs::SetInt("yes_no_rate_us", -1);
    // Going back from the question leaves it unanswered, so the second visit must ask again.
    // Within one visit the second exit quits without asking.
    for (int visit = 0; visit < 2; ++visit) {
        engine::Application::ClearQuitRequest();
        Load();
        menu->exit_rate();
        EXPECT_TRUE(Shown("WantToRate")) << "visit " << visit;
        EXPECT_FALSE(engine::Application::isQuitRequested());
        menu->back_of_rate_panel();
        EXPECT_TRUE(Shown("MainMenuPanel"));
        menu->exit_rate();
        EXPECT_FALSE(Shown("WantToRate")) << "asked already in this visit";
        EXPECT_TRUE(engine::Application::isQuitRequested());
    }
}

// An answer of 1 opens the rating panel and does not quit; 0 quits and opens no panel.
struct AnswerCase {
    int answer;
    bool rates;
    bool quits;
};

TEST_F(MainMenuScene, TheAnswerToTheExitQuestionDecidesEveryLaterExit) {
    for (const AnswerCase c : {AnswerCase{1, true, false}, AnswerCase{0, false, true}}) {
        engine::Application::ClearQuitRequest();
        PlayerPrefs::SetInt("language_selected", 1);
        // Put back to unanswered for each case, since the case before it has saved its own answer.
        PlayerPrefs::SetInt("yes_no_rate_us", -1);
        Load();
        menu->exit_rate();
        menu->yes_or_no(c.answer);
        EXPECT_EQ(PlayerPrefs::GetInt("yes_no_rate_us"), c.answer);
        EXPECT_EQ(Shown("RateUsPanel"), c.rates) << c.answer;
        EXPECT_EQ(engine::Application::isQuitRequested(), c.quits) << c.answer;
        // A new visit proves that the answer comes from the saved value. The quit request is not
        // cleared here, so only the panels are compared after this load.
        Load();
        menu->exit_rate();
        EXPECT_FALSE(Shown("WantToRate")) << "answered once, never asked again";
        EXPECT_EQ(Shown("RateUsPanel"), c.rates);
    }
}

TEST_F(MainMenuScene, KeysAloneReachAModeStepBackAndAskTheExitQuestion) {
    PlayerPrefs::SetInt("language_selected", 1);
    PlayerPrefs::SetInt("yes_no_rate_us", -1);
    Load();
    auto* nav = GameObject::Find("MainMenuCanvas")->GetComponent<engine::MenuNavigation>();
    ASSERT_NE(nav, nullptr);
    Key("Down");  // shows the focus on the first mode
    ASSERT_NE(nav->focused(), nullptr);
    EXPECT_EQ(nav->focused()->gameObject().name, "Mode1");
    EXPECT_TRUE(Shown("FocusFrame"));
    Key("Right");
    EXPECT_EQ(nav->focused()->gameObject().name, "Mode2");
    // SetUp left the mode at 1, so a 2 can only come from Return pressing the focused button.
    Key("Return");
    EXPECT_EQ(game_data::Instance()->ModeNo, 2);
    EXPECT_TRUE(Shown("character_selection"));
    // The first Escape steps back one panel, the second asks the exit question and the third
    // withdraws it.
    Key("Escape");
    EXPECT_TRUE(Shown("MainMenuPanel"));
    EXPECT_FALSE(Shown("character_selection"));
    Key("Escape");
    EXPECT_TRUE(Shown("WantToRate")) << "Escape on the main menu asks the exit question";
    Key("Escape");
    EXPECT_TRUE(Shown("MainMenuPanel")) << "and Escape again takes it back";
}

TEST_F(MainMenuScene, TheMenuStoreSellsOnTheLevelsStorePanelAndRefusesADebt) {
    PlayerPrefs::SetInt("language_selected", 1);
    struct BuyCase {
        int coins;
        int left;
        int kits;
    };
    // The offer costs 20 for one kit. A balance of 20 is just enough and drops to 0, 19 is refused
    // and stays, and -5 is refused without being reset to zero.
    for (const BuyCase c : {BuyCase{20, 0, 1}, BuyCase{19, 19, 0}, BuyCase{-5, -5, 0}}) {
        PlayerPrefs::SetInt("total_coins", c.coins);
        PlayerPrefs::SetInt("Player_Medic", 0);
        Load();
        menu->open_store();
        Step();
        ASSERT_TRUE(Shown("StorePanel"));
        // Find sees active objects only, which is why the panel is checked to be open first.
        store_selection* store = GameObject::Find("StorePanel")->GetComponent<store_selection>();
        GameObject* offer = nullptr;
        // Picks the offer by price and amount instead of by object name, so the test does not
        // depend on how the scene names it.
        for (purchase_meta* p : world.FindObjectsOfType<purchase_meta>()) {
            if (p->price == 20 && p->number_of_items == 1) offer = &p->gameObject();
        }
        ASSERT_NE(offer, nullptr);
        store->buy_medic_pack(offer);
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), c.left) << c.coins;
        EXPECT_EQ(PlayerPrefs::GetInt("Player_Medic"), c.kits) << c.coins;
        store->back_pressed();
        EXPECT_FALSE(Shown("StorePanel"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the menu store never freezes time";
    }
    // One line for the whole loop: of the three balances only -5 is negative.
    EXPECT_EQ(Logged("store_selection: the coin balance is negative"), 1);
}

TEST_F(MainMenuScene, TheMenuShowsTheBannerAndItsButtonsAskForTheirAdverts) {
    PlayerPrefs::SetInt("language_selected", 1);
    PlayerPrefs::SetString("which_country", "Germany");
    // A static switch like the return flags, so it is turned off again at the end of the test.
    read_date::dev_release = true;
    engine::AdMediator& ads = engine::AdMediator::Instance();
    ads.ClearRequests();
    Load();
    // The whole list is compared, so an extra request or a different order fails as well.
    EXPECT_EQ(ads.requests(), (std::vector<engine::AdRequest>{{"ShowBanner", ""}}));

    struct Case {
        const char* button;
        std::vector<engine::AdRequest> requests;
    };
    // Each request pairs a call with its argument: the network's name for an interstitial, an
    // empty text for the banner calls.
    const Case cases[] = {
        {"MainMenuPanel/Mode1", {{"ShowInterstitial", "applovin"}}},
        {"LevelSelectionPanel/Back", {{"ShowInterstitial", "chartboost"}}},
        {"LevelSelectionPanel/Strip/Page1/Level1", {{"HideBanner", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ads.ClearRequests();
        // The path starts at the canvas and the click event is invoked directly, so a button can
        // be tried without its panel being open.
        GameObject* button = FindChildPath(*Named("MainMenuCanvas"), c.button);
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->onClick.Invoke(c.button);
        EXPECT_EQ(ads.requests(), c.requests);
    }
    read_date::dev_release = false;
    // The time scale is global and outlives this world, so it is set back to normal speed for
    // whichever test runs next.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
