// The shipped fighter and weapon panels in a menu: paging, buying with coins, lock badges,
// the health upgrade bar and refused input, all through the panels' own buttons.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "game/progression/Weapon_selection.h"
#include "game/progression/character_selection.h"
#include "game/progression/game_data.h"
#include "tests/support/ChildPath.h"
#include "tests/support/ShippedSceneSetup.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Both panels come from their prefabs in a world made anew for each test. The tests write saved
// values, open a panel, press its buttons and then compare the saved values with what is on show.
// The pointers are borrowed from the world, which keeps the objects.
class SelectionPanels : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        // The camera gets its tag before the panels are instantiated. The showroom test later
        // expects the fighter panel's canvas to hold this very camera.
        camera = &world.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        fighters = &world.Instantiate(world.scenes().Prefab("menu/character_selection"));
        weapons = &world.Instantiate(world.scenes().Prefab("menu/weapon_selection"));
        levelPanel = &world.CreateGameObject("LevelSelection");
        // The level panel starts switched off, so finding it on after Next shows that the fighter
        // panel opened it.
        levelPanel->SetActive(false);
        // The two prefabs are instantiated apart from each other, so the links between them are
        // set by hand. Next needs the level panel, and the weapon panel needs the fighter panel to
        // return to.
        fighterPanel()->LevelSelectionPanel = levelPanel;
        weaponPanel()->character_selection_panel = fighters;
    }

    character_selection* fighterPanel() const { return fighters->GetComponent<character_selection>(); }
    Weapon_selection* weaponPanel() const { return weapons->GetComponent<Weapon_selection>(); }

    // Switches the panel on and runs one frame so that it can settle. Tests that change saved
    // values switch the panel off first, which makes this a real opening on the new values.
    void Open(GameObject* panel) {
        panel->SetActive(true);
        world.Step(kFrame);
    }
    // Throws when the path is not found. A renamed child then fails the test with its path in the
    // message, where a null pointer would crash it.
    static GameObject& At(GameObject& root, const std::string& path) {
        GameObject* found = FindChildPath(root, path);
        if (!found) throw std::runtime_error("no " + path + " under " + root.name);
        return *found;
    }
    // Calls the button's handlers directly, with no pointer input involved, then runs a frame
    // before the caller looks at the result.
    void Click(GameObject& root, const std::string& path) {
        At(root, path).GetComponent<engine::Button>()->onClick.Invoke(path);
        world.Step(kFrame);
    }
    GameObject& FighterCard(int n) { return At(*fighters, "Panel/Card_" + std::to_string(n)); }
    GameObject& WeaponCard(int n) { return At(*weapons, "Window/Card_" + std::to_string(n)); }
    GameObject& Model(int n) { return At(*fighters, "Showroom/Plinth/Fighter_" + std::to_string(n)); }
    // The fighter cards and showroom models on show, by number.
    std::vector<int> Shown(const std::string& what) {
        // Any word other than "card" picks the models. Visibility counts the parents too, so a
        // card under a hidden panel is left out. With just card 2 on show the result is {2}.
        std::vector<int> on;
        for (int n = 1; n <= 3; ++n) {
            if ((what == "card" ? FighterCard(n) : Model(n)).activeInHierarchy()) on.push_back(n);
        }
        return on;
    }
    std::string CoinsLabel() { return At(*fighters, "Panel/Balance/Coins").GetComponent<engine::Text>()->text; }

    engine::World world;
    GameObject* camera = nullptr;
    GameObject* fighters = nullptr;
    GameObject* weapons = nullptr;
    GameObject* levelPanel = nullptr;
};

// Each turn checks card n and then pages on, so the loop relies on opening at number 1 and on
// every page moving by one.
TEST_F(SelectionPanels, AFreshInstallOwnsOnlyTheFirstFighterAndTheFirstWeapon) {
    Open(fighters);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("fighter " + std::to_string(n));
        // Comparing with a list of one number also proves that the other two cards are hidden.
        EXPECT_EQ(Shown("card"), std::vector<int>{n});
        EXPECT_EQ(At(FighterCard(n), "Locked").activeSelf(), n != 1);
        EXPECT_EQ(At(FighterCard(n), "Owned").activeSelf(), n == 1);
        Click(*fighters, "Panel/NextFighter");
    }
    Open(weapons);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("weapon " + std::to_string(n));
        ASSERT_TRUE(WeaponCard(n).activeInHierarchy());
        EXPECT_EQ(At(WeaponCard(n), "Locked").activeSelf(), n != 1);
        EXPECT_EQ(At(WeaponCard(n), "Owned").activeSelf(), n == 1);
        Click(*weapons, "Window/Next");
    }
    EXPECT_EQ(PlayerPrefs::GetInt("characters_unlocked_1"), 1);
    // The fallback of -1 tells a stored 0 from a key that was not written. With the plain default,
    // both could look the same.
    EXPECT_EQ(PlayerPrefs::GetInt("characters_unlocked_2", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("weapons_unlocked_6", -1), 0);
}

TEST_F(SelectionPanels, NextAndPrevWrapAroundTheFightersAndShowOneFighterAtATime) {
    struct Case {
        int stored;
        const char* button;
        int shown;
    };
    // The first two cases cross the ends: 3 and NextFighter lead to 1, 1 and Prev lead to 3. The
    // other two are plain steps in each direction.
    for (const Case c : {Case{3, "NextFighter", 1}, Case{1, "Prev", 3}, Case{1, "NextFighter", 2}, Case{2, "Prev", 1}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.button);
        // The panel goes off before the number changes, so that the opening below starts from the
        // stored fighter and not from where the last case stopped.
        fighters->SetActive(false);
        game_data::Instance()->set_ist_character_no(c.stored);
        Open(fighters);
        // Stops here if the opening shows the wrong card, because a page from an unknown start
        // would prove nothing.
        ASSERT_EQ(Shown("card"), std::vector<int>{c.stored});
        Click(*fighters, std::string("Panel/") + c.button);
        EXPECT_EQ(fighterPanel()->current_character, c.shown);
        EXPECT_EQ(Shown("card"), std::vector<int>{c.shown});
        EXPECT_EQ(Shown("model"), std::vector<int>{c.shown});
    }
}

// The price is 150. With 149 coins nothing changes, with 150 the purchase leaves 0, and with 400
// it leaves 250.
TEST_F(SelectionPanels, BuyingFighterTwoSpendsItsPriceOnlyWhenTheCoinsCoverIt) {
    struct Case {
        int coins;
        bool bought;
        int left;
    };
    for (const Case c : {Case{149, false, 149}, Case{150, true, 0}, Case{400, true, 250}}) {
        SCOPED_TRACE(c.coins);
        // Everything a case can change is put back first: the coins, the ownership, the selected
        // fighter and the message. Without this the third case would start with fighter 2 already
        // owned and selected by the second.
        PlayerPrefs::SetInt("total_coins", c.coins);
        PlayerPrefs::SetInt("characters_unlocked_2", 0);
        game_data::Instance()->set_ist_character_no(1);
        fighters->SetActive(false);
        At(*fighters, "Panel/NotEnoughCoins").SetActive(false);
        Open(fighters);
        Click(*fighters, "Panel/NextFighter");
        // The amounts in the table rest on this price, so a different label stops the test before
        // the purchase.
        ASSERT_EQ(At(FighterCard(2), "Locked/PriceRow/Price").GetComponent<engine::Text>()->text, "150");
        Click(*fighters, "Panel/Card_2/Locked/Buy");

        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), c.left);
        EXPECT_EQ(CoinsLabel(), std::to_string(c.left));
        EXPECT_EQ(PlayerPrefs::GetInt("characters_unlocked_2"), c.bought ? 1 : 0);
        // Buying also selects the fighter. A refused purchase leaves the selection on 1, even
        // though card 2 is the one on show.
        EXPECT_EQ(game_data::Instance()->get_ist_character_no(), c.bought ? 2 : 1);
        EXPECT_EQ(At(FighterCard(2), "Owned").activeSelf(), c.bought) << "the badge refreshes at once";
        EXPECT_EQ(At(*fighters, "Panel/NotEnoughCoins").activeSelf(), !c.bought);
        EXPECT_EQ(Model(2).activeSelf(), c.bought) << "the message stands where the fighter did";
    }
    // OK on the message brings the fighter back.
    Click(*fighters, "Panel/NotEnoughCoins/Box/Ok");
    EXPECT_FALSE(At(*fighters, "Panel/NotEnoughCoins").activeSelf());
    EXPECT_EQ(Shown("model"), std::vector<int>{2});
}

TEST_F(SelectionPanels, TheShowroomStandsInFrontOfThePanelAndNextOpensLevelSelection) {
    Open(fighters);
    // The panel is drawn by the scene's camera, behind the fighters on the stage.
    EXPECT_EQ(fighters->GetComponent<engine::Canvas>()->worldCamera.get(), camera);
    Click(*fighters, "Panel/NextFighter");
    Click(*fighters, "Panel/NextFighter");
    // Next and NextFighter are different buttons: NextFighter pages through the cards, while Next
    // leaves for level selection. Two pages from fighter 1 make 3 the saved number.
    Click(*fighters, "Panel/Next");
    EXPECT_EQ(PlayerPrefs::GetInt("character_sel_1"), 3);
    EXPECT_FALSE(fighters->activeSelf());
    EXPECT_TRUE(levelPanel->activeSelf());
}

// The step from 1 to 2 costs 100 and the step from 2 to 3 costs 220, so 500 coins leave 280. Step
// 3 is the last: its price reads UPGRADED, the button is gone and the coins stay untouched. With
// 99 coins step 1 stays as it is.
TEST_F(SelectionPanels, TheHealthBarSellsEachStepOnceAndEndsAtUpgraded) {
    struct Case {
        int step;  // stored before the panel opens
        int coins;
        int stepAfter;
        int coinsAfter;
        const char* priceAfter;
        bool buttonAfter;
    };
    for (const Case c : {Case{1, 100, 2, 0, "220", true}, Case{1, 99, 1, 99, "100", true}, Case{2, 500, 3, 280, "UPGRADED", false},
                         Case{3, 500, 3, 500, "UPGRADED", false}}) {
        SCOPED_TRACE(c.step);
        fighters->SetActive(false);
        // The key speaks of a weapon, but the value shows up as the health step on fighter 1's
        // card.
        PlayerPrefs::SetInt("weapon_1_health", c.step);
        PlayerPrefs::SetInt("total_coins", c.coins);
        game_data::Instance()->set_ist_character_no(1);
        GameObject& button = At(FighterCard(1), "Owned/Health/Upgrade");
        // The third case ends with this button hidden. Switching it on again makes the panel hide
        // it by its own work in the fourth case.
        button.SetActive(true);
        Open(fighters);
        // A hidden button cannot be pressed by a player, so the handler is called just when the
        // button is still on.
        if (button.activeSelf()) button.GetComponent<engine::Button>()->onClick.Invoke("Upgrade");
        EXPECT_EQ(PlayerPrefs::GetInt("weapon_1_health"), c.stepAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), c.coinsAfter);
        EXPECT_EQ(At(FighterCard(1), "Owned/Health/UpgradePrice/Price").GetComponent<engine::Text>()->text, c.priceAfter);
        EXPECT_EQ(button.activeSelf(), c.buttonAfter);
        // Each step fills a fifth of the bar: step 2 gives 0.4 and step 3 gives 0.6.
        EXPECT_FLOAT_EQ(At(FighterCard(1), "Owned/Health/Track/Fill").GetComponent<engine::Image>()->fillAmount(),
                        0.2f * static_cast<float>(c.stepAfter));
    }
}

TEST_F(SelectionPanels, BuyingAWeaponSelectsItAndOnlyItsTabIsRed) {
    PlayerPrefs::SetInt("total_coins", 200);
    // The fighter panel is opened as well, because Done on the weapon panel brings back the
    // fighter in its showroom, which is checked at the end.
    Open(fighters);
    Open(weapons);
    // Three pages from weapon 1 lead to weapon 4. Its purchase uses up the whole 200 coins.
    for (int i = 0; i < 3; ++i) Click(*weapons, "Window/Next");
    ASSERT_TRUE(WeaponCard(4).activeInHierarchy());
    Click(*weapons, "Window/Card_4/Locked/Buy");
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("weapons_unlocked_4"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("current_weapon"), 4);
    EXPECT_EQ(game_data::Instance()->get_ist_weapon_no(), 4);
    EXPECT_TRUE(At(WeaponCard(4), "Owned").activeSelf());
    for (int n = 1; n <= 6; ++n) {
        // All six tabs are looked at, so a tab left red from an earlier weapon would be noticed
        // too.
        const auto* tab = At(*weapons, "Window/Tabs/Tab_" + std::to_string(n)).GetComponent<engine::Image>();
        EXPECT_EQ(tab->sprite->key, n == 4 ? "ui/tab_red" : "ui/tab_black") << n;
    }
    // Prev from the first weapon wraps to the last; a tab goes straight to its weapon.
    Click(*weapons, "Window/Tabs/Tab_1");
    Click(*weapons, "Window/Prev");
    EXPECT_EQ(weaponPanel()->current_weapon, 6);
    // Done closes the panel and the showroom shows the fighter again.
    Model(1).SetActive(false);
    // The model was switched off by hand just before, so finding it on afterwards is the work of
    // Done.
    Click(*weapons, "Window/Done");
    EXPECT_FALSE(weapons->activeSelf());
    EXPECT_TRUE(Model(1).activeSelf());
}

// Each case spoils one saved value or label and then presses Buy. The coins and the ownership must
// stay as stored, and the log must mention the cause.
TEST_F(SelectionPanels, BadSavedValuesAndLabelsAreLoggedAndNothingIsBoughtOrLost) {
    struct Case {
        const char* what;
        int storedFighter;
        int coins;
        const char* price;
        const char* logged;
    };
    for (const Case c : {Case{"fighter out of range", 7, 500, "150", "fighter 7"},
                         Case{"price not a number", 2, 500, "12 coins", "not a number"},
                         Case{"negative balance", 2, -40, "150", "negative"}}) {
        SCOPED_TRACE(c.what);
        // Clears the lines of the previous case, so that a match below belongs to this one.
        engine::Log::Clear();
        fighters->SetActive(false);
        PlayerPrefs::SetInt("total_coins", c.coins);
        PlayerPrefs::SetInt("characters_unlocked_2", 0);
        game_data::Instance()->set_ist_character_no(c.storedFighter);
        // The price is spoiled by rewriting the label's text, because the purchase takes its
        // amount from there. It is written before the panel opens.
        At(FighterCard(2), "Locked/PriceRow/Price").GetComponent<engine::Text>()->text = c.price;
        Open(fighters);
        if (c.storedFighter > 3) {
            EXPECT_TRUE(Shown("card").empty()) << "a stored number beyond the cards shows none";
            // The number 7 stays saved as it was; the panel does not replace it with a valid
            // fighter.
            EXPECT_EQ(PlayerPrefs::GetInt("character_sel_1"), c.storedFighter);
        }
        // The button on card 2 is called directly even in the first case, where no card is on
        // show. This checks that the purchase itself refuses.
        At(FighterCard(2), "Locked/Buy").GetComponent<engine::Button>()->onClick.Invoke("Buy");

        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), c.coins);
        EXPECT_EQ(PlayerPrefs::GetInt("characters_unlocked_2"), 0);
        // Buying while fighter 7 is selected must not create an ownership key for a fighter that
        // has no card.
        EXPECT_FALSE(PlayerPrefs::HasKey("characters_unlocked_7"));
        EXPECT_FALSE(At(*fighters, "Panel/NotEnoughCoins").activeSelf());
        int mentions = 0;
        // Each comparison adds 1 for a line that contains the words and 0 otherwise. One mention
        // is enough, and repeated logging is accepted.
        for (const std::string& line : engine::Log::Lines()) mentions += line.find(c.logged) != std::string::npos;
        EXPECT_GE(mentions, 1);
    }
}

}  // namespace
