// The desktop level keys on the real HUD canvas: which screen a key or a lost focus acts
// on, and which it leaves alone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/match/DesktopLevelKeys.h"
#include "game/match/GameManager.h"
#include "game/match/IngameGui.h"
#include "game/match/game_starter.h"

using engine::GameObject;

namespace {

// Puts the HUD prefab and a game_starter made in code into one world, then plays actions and focus
// changes against them.
class LevelKeys : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Use(nullptr);
        RegisterAllTypes();
        InstallEngineSystems(world, true);
        hudObject = &engine::SceneLoader::BuildObject(world, engine::Json::parse(R"({"prefab": "$hud/ingame_hud"})"), "test.json");
        hud = hudObject->GetComponent<IngameGui>();
        starter = &world.CreateGameObject("GameStarter").AddComponent<game_starter>();
        // The starter is created outside the prefab, so its panel is connected by hand, and shown,
        // before the first frame runs.
        starter->level_start_panel = &hudObject->transform().Find("LevelStartPanel")->gameObject();
        starter->level_start_panel->SetActive(true);
        ASSERT_NE(hudObject->GetComponent<DesktopLevelKeys>(), nullptr) << "the HUD carries the level keys";
        Step();
    }
    // This flag is static and would otherwise carry over into the next test, which gets a new
    // world.
    void TearDown() override { GameManager::is_game_ended = false; }

    void Step() { world.Step(1.0 / 60.0); }
    // Press and release each get a frame of their own. Since a second Pause resumes, the tests
    // also show that the release does not count as another press.
    void Press(const char* action) {
        engine::Input::SendAction(action, engine::ActionState::Press);
        Step();
        engine::Input::SendAction(action, engine::ActionState::Release);
        Step();
    }
    void StartLevel() {
        // Any bound action would do to leave the start panel; later steps rely on the level really
        // running.
        Press("Punch");
        ASSERT_TRUE(starter->once_called);
    }
    bool Paused() const { return hud->pause_panel->activeInHierarchy(); }

    engine::World world;
    GameObject* hudObject = nullptr;
    IngameGui* hud = nullptr;
    game_starter* starter = nullptr;
};

TEST_F(LevelKeys, OnTheStartPanelEveryBoundKeyStartsTheLevelEvenThePauseKey) {
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    Press("Pause");
    EXPECT_TRUE(starter->once_called);
    EXPECT_FALSE(starter->level_start_panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The press that starts the level must be used up by that and not open the pause panel as
    // well.
    EXPECT_FALSE(Paused());
}

TEST_F(LevelKeys, ThePauseKeyPausesInPlayAndResumesFromThePausePanel) {
    StartLevel();
    Press("Pause");
    EXPECT_TRUE(Paused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Press("Pause");
    EXPECT_FALSE(Paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelKeys, LosingFocusPausesOnlyInPlayAndRegainingItDoesNotResume) {
    // Raised straight on the window's event with no step after it, so the handler has to act at
    // once.
    engine::Window::focusChanged.Raise(false);
    EXPECT_FALSE(Paused()) << "the start panel is up";
    StartLevel();
    engine::Window::focusChanged.Raise(false);
    EXPECT_TRUE(Paused());
    engine::Window::focusChanged.Raise(true);
    EXPECT_TRUE(Paused());
}

TEST_F(LevelKeys, NeitherKeyNorFocusPausesOverTheStoreOrTheResult) {
    struct Case {
        const char* screen;
        GameObject* panel;
    };
    StartLevel();
    // The panels are switched on directly, without the HUD's own methods, so the level keys have
    // to notice the visible panel itself. One check after both triggers covers the key and the
    // lost focus, and hiding the panel again leaves the next row with only its own screen up.
    for (const Case& c : {Case{"store", hud->store_panel.get()}, Case{"result", hud->level_fail_panel.get()}}) {
        c.panel->SetActive(true);
        Press("Pause");
        engine::Window::focusChanged.Raise(false);
        EXPECT_FALSE(Paused()) << c.screen;
        c.panel->SetActive(false);
    }
}

}  // namespace
