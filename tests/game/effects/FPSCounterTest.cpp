/*
 * Checks that the counter prefab obeys the display setting and counts frames against real time.
 * Each test writes the setting, creates the prefab and then steps the world at a fixed frame
 * length, so the expected rate is known in advance.
 */
#include "game/effects/FPSCounter.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/app/Registration.h"
#include "game/progression/GameSettings.h"

namespace {

class FPSCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
    }
    // The counter prefab, with the settings resource saying whether to show it.
    engine::GameObject& Counter(bool show) {
        GameSettings* settings = GameSettings::Load();
        EXPECT_NE(settings, nullptr);
        // Must happen before the prefab is created. It works because the counter sees the same
        // settings object that Load returns here.
        if (settings != nullptr) settings->showFPSCounter = show;
        return world.Instantiate(world.scenes().Prefab("fps_counter"));
    }

    engine::World world;
};

TEST_F(FPSCounterTest, HiddenBySettingsTheLabelRemovesItself) {
    // The reference turns false once its object is destroyed, so it can be tested safely after the
    // step.
    engine::Ref<engine::GameObject> counter = &Counter(false);
    world.Step(0.02);
    EXPECT_FALSE(counter);
}

TEST_F(FPSCounterTest, ShownBySettingsItReadsFramesPerRealSecond) {
    engine::GameObject& counter = Counter(true);
    engine::Text* label = counter.GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    for (int i = 0; i < 30; ++i) world.Step(0.02);
    EXPECT_EQ(label->text, "50 FPS");
    EXPECT_EQ(counter.GetComponent<FPSCounter>()->framesPerSecond(), 50);

    // Slow motion slows the game, not the frames.
    engine::Time::SetTimeScale(0.25f);
    // Forty frames of 1/40 second fill one real second. Counted in game time at scale 0.25 they
    // would read 160.
    for (int i = 0; i < 40; ++i) world.Step(1.0 / 40.0);
    EXPECT_EQ(label->text, "40 FPS");
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
