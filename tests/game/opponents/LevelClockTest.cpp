/*
 * Runs a time_controller in a bare world with a hand-built HUD and checks the time it writes to
 * the IngameGui. The HUD is there and a second has passed before the clock is added, so the
 * readings tell time since the load from time since the clock's own start.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/app/Registration.h"
#include "game/match/GameManager.h"
#include "game/match/IngameGui.h"
#include "game/opponents/time_controller.h"

namespace {

// A 64th of a second is exact in binary, so adding up frames brings no rounding error.
constexpr double kFrame = 1.0 / 64.0;
// The clock's first frame is the 65th since the level loaded.
constexpr float kStartedAt = 65.0f / 64.0f;

class LevelClock : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
        engine::PlayerPrefs::Use(nullptr);
        // The flag is static and outlives a test, so it is cleared here and again in TearDown.
        GameManager::is_game_ended = false;
        engine::GameObject& hud = world.CreateGameObject("HUD");
        hud.SetTag("ingamegui");
        gui = &hud.AddComponent<IngameGui>();
        gui->time_remain_text = &world.CreateGameObject("Clock", &hud.transform()).AddComponent<engine::Text>();
        Step(64);  // the level has been loaded for a second before the clock starts
        world.CreateGameObject("LevelClock").AddComponent<time_controller>();
    }
    void TearDown() override { GameManager::is_game_ended = false; }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    engine::World world;
    IngameGui* gui = nullptr;
};

TEST_F(LevelClock, CountsUpFromTheLevelLoadIntoTheHud) {
    Step(1);
    EXPECT_FLOAT_EQ(gui->time_remain, kStartedAt);
    Step(64);
    EXPECT_FLOAT_EQ(gui->time_remain, kStartedAt + 1.0f);
    EXPECT_FALSE(gui->time_remain_text->text.empty()) << "the HUD redraws its display";
}

TEST_F(LevelClock, PausesWithTheTimeScaleAndStopsForGoodWhenTheMatchEnds) {
    // The first frame shows 65/64 and the other 32 add half a second.
    Step(33);
    world.time().timeScale = 0.0f;
    Step(100);
    EXPECT_FLOAT_EQ(gui->time_remain, kStartedAt + 0.5f);
    world.time().timeScale = 1.0f;
    Step(32);
    EXPECT_FLOAT_EQ(gui->time_remain, kStartedAt + 1.0f);

    GameManager::is_game_ended = true;
    // A clock still running would gain over 1.5 seconds in these frames.
    Step(100);
    EXPECT_FLOAT_EQ(gui->time_remain, kStartedAt + 1.0f);
}

}  // namespace
