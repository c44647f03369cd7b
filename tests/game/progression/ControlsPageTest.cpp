// The settings' controls page, in the shipped menu and in the shipped level's pause panel,
// driven by mouse clicks and key presses: a key chosen there is saved to the player's
// file and is the key in play after a restart, a clash swaps the two controls' keys, and
// a reset brings the game's keys back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/progression/main_menu_1.h"
#include "tests/support/ChildPath.h"
#include "tests/support/RestartableGame.h"

using engine::GameObject;

namespace {

// One raised input action. The defaulted equality lets whole sequences be compared with a single
// expectation.
struct Raised {
    std::string action;
    engine::ActionState state;
    bool operator==(const Raised&) const = default;
};

// Builds on the restartable game and records each input action raised, so a test can tell which
// keys have an effect in play.
class ControlsPageTest : public RestartableGame {
protected:
    ControlsPageTest() : RestartableGame("controls") {}
    void SetUp() override { Restart(); }
    // The handler captures this fixture while the event is static, so it has to be removed before
    // the fixture goes away.
    void TearDown() override {
        engine::Input::onAction.Unsubscribe(this);
        RestartableGame::TearDown();
    }
    // Unsubscribes first so that a second start does not leave two handlers and record each action
    // twice. The record itself is kept, so a test clears it where it wants to begin counting.
    void Restart() {
        engine::Input::onAction.Unsubscribe(this);
        Start();
        engine::Input::onAction.Subscribe(this, [this](const std::string& a, engine::ActionState s) { raised.push_back({a, s}); });
    }
    void LoadMenuSettings() {
        // The flag is static, so a value left by an earlier test would carry over into this menu.
        main_menu_1::coming_from_inner_scene = false;
        engine::PlayerPrefs::SetInt("language_selected", 1);  // no language question first
        world->scenes().LoadSceneNow("main_menu");
        Step(3);
        Click(At("MainMenuCanvas", "MainMenuPanel/Settings"));
        Click(At("MainMenuCanvas", "SettingsPanel/Window/Controls"));
    }
    // The level, started and paused with the keys, its controls page open.
    void LoadLevelControls() {
        LoadLevel();
        Tap("Return");
        Tap("Escape");
        Click(*FindChildPath(*Pause(), "Card/Controls"));
    }
    GameObject* Pause() const { return GameObject::Find("PausePanel"); }

    // Throws with the full path when an object is missing, so the failure names what was not found
    // instead of crashing on a null pointer.
    GameObject& At(const char* root, const std::string& path) {
        GameObject* r = GameObject::Find(root);
        GameObject* found = r ? FindChildPath(*r, path) : nullptr;
        if (!found) throw std::runtime_error(std::string("no ") + root + "/" + path);
        return *found;
    }
    GameObject& Page() { return *GameObject::Find("ControlsPage"); }
    GameObject& Cell(const char* control, const char* column) { return *FindChildPath(Page(), std::string("Window/Card/") + control + "/" + column); }
    // Reads the first text on the object or below it, which works for a cell whose caption sits on
    // a child.
    std::string Shows(GameObject& o) { return o.GetComponentInChildren<engine::Text>()->text; }

    std::vector<Raised> raised;
};

TEST_F(ControlsPageTest, AKeyChosenInTheMenuIsSavedAndAfterARestartItPunchesAndTheOldKeyDoesNot) {
    LoadMenuSettings();
    ASSERT_TRUE(FindChildPath(Page(), "Window")->activeInHierarchy());
    EXPECT_FALSE(FindChildPath(Page(), "Window/Card/EditTouchLayout")->activeSelf()) << "the menu has no on-screen controls";
    EXPECT_EQ(Shows(Cell("Punch", "Key")), "J");
    EXPECT_EQ(Shows(Cell("Punch", "Pad")), "x");

    // The click puts the cell into waiting, and the next key pressed becomes its key. The text
    // changes at each stage: J, then PRESS A KEY, then Q.
    Click(Cell("Punch", "Key"));
    EXPECT_EQ(Shows(Cell("Punch", "Key")), "PRESS A KEY");
    Tap("Q");
    EXPECT_EQ(Shows(Cell("Punch", "Key")), "Q");
    // Looks at the saved file, not the page, and includes the pad entry to show that changing the
    // key leaves the pad button as it was.
    EXPECT_NE(config.Read("bindings.json").find("\"Punch\": {\"keys\": [\"Q\"], \"gamepad\": [\"x\"]}"), std::string::npos)
        << config.Read("bindings.json");

    // After the restart the new key can only come from the saved file.
    Restart();
    LoadLevelControls();
    // The page is closed and the game resumed before the keys are tried, since the taps must reach
    // play and not the page.
    Click(*FindChildPath(Page(), "Window/Card/Back"));
    GameObject* pause = Pause();
    Click(*FindChildPath(*pause, "Card/Resume"));
    ASSERT_FALSE(pause->activeInHierarchy());
    // Drops what was recorded while the level was started, paused and resumed, so that the
    // comparison covers the two taps below.
    raised.clear();
    Tap("Q");
    Tap("J");
    const std::vector<Raised> punches{{"Punch", engine::ActionState::Press}, {"Punch", engine::ActionState::Release}};
    std::vector<Raised> seen;
    // Keeps the Punch entries alone, as other actions may be raised too. The Q tap gives one press
    // and one release; a J still bound to Punch would add a second pair.
    for (const Raised& r : raised) {
        if (r.action == "Punch") seen.push_back(r);
    }
    EXPECT_EQ(seen, punches) << "Q punches once, J no longer does";
}

TEST_F(ControlsPageTest, InThePausedLevelAClashSwapsTheTwoKeysAndResetBringsTheGamesKeysBack) {
    LoadLevelControls();
    ASSERT_TRUE(FindChildPath(Page(), "Window")->activeInHierarchy());
    // Kick begins on K and Punch on J. Giving J to Kick hands K to Punch, so neither control is
    // left without a key.
    Click(Cell("Kick", "Key"));
    Tap("J");
    EXPECT_EQ(Shows(Cell("Kick", "Key")), "J");
    EXPECT_EQ(Shows(Cell("Punch", "Key")), "K");
    EXPECT_EQ(Shows(*FindChildPath(Page(), "Window/Card/Notice")), "SWAPPED WITH PUNCH");
    EXPECT_TRUE(Pause()->activeInHierarchy()) << "the key chosen does not resume the game";

    Click(*FindChildPath(Page(), "Window/Card/Reset"));
    EXPECT_EQ(Shows(Cell("Kick", "Key")), "K");
    EXPECT_EQ(Shows(Cell("Punch", "Key")), "J");
    // The text searched for ends after the key list, so this checks that the reset reached the
    // file without depending on the pad entry.
    EXPECT_NE(config.Read("bindings.json").find("\"Kick\": {\"keys\": [\"K\"]"), std::string::npos);
}

}  // namespace
