// Gamepads come and go during play in the shipped level: unplugging the pad in use
// pauses the level (the pause panel opens); a pad plugged in mid-level plays at once, and
// unplugging a pad the player was not using leaves the game running.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"
#include "tests/support/VirtualGamepad.h"

namespace {

class GamepadUnplug : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        PrepareShippedSceneWorld(world);
        ASSERT_TRUE(engine::Input::OpenGamepads());
        // Mode and level number are chosen before the scene loads, so its objects find them as
        // they wake.
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 1;
        world.scenes().LoadSceneNow("1");
        Step();
        // Return takes the level off its start screen; the check that time runs matters because
        // Paused also looks at the time scale.
        Key("Return");
        ASSERT_EQ(engine::Time::timeScale(), 1.0f);
        engine::Input::onAction.Subscribe(this, [this](const std::string& a, engine::ActionState s) {
            if (a == "Punch" && s == engine::ActionState::Press) ++punches;
        });
    }
    void TearDown() override {
        // The callback captures this fixture, so it goes first. The pad's removal is then passed
        // on before the input is reset and SDL's controller subsystem is closed.
        engine::Input::onAction.Unsubscribe(this);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        test::PassGamepadEvents();
        engine::Input::Reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        ClearEnemyRegistry();
    }

    void Step() {
        // Pad events go in ahead of the step, so the frame that follows already sees them.
        test::PassGamepadEvents();
        world.Step(1.0 / 60.0);
    }
    void Key(const char* name) {
        engine::Input::InjectKey(name, true);
        Step();
        engine::Input::InjectKey(name, false);
        Step();
    }
    void Plug() {
        index_ = test::AttachVirtualGamepad();
        ASSERT_GE(index_, 0) << SDL_GetError();
        // The engine must handle the attach event and open the pad before SDL can find it by
        // instance id.
        Step();
        joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
        ASSERT_NE(joystick_, nullptr);
    }
    void PressX() {
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, 1);
        Step();
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, 0);
        Step();
    }
    void Unplug() {
        SDL_JoystickDetachVirtual(index_);
        // Marks the pad as gone so that TearDown does not detach it twice. The joystick pointer is
        // stale from here until the next Plug.
        index_ = -1;
        Step();
        Step();
    }
    bool Paused() const {
        const engine::GameObject* pause = engine::GameObject::Find("PausePanel");
        // Asks for both the open panel and stopped time, so a panel shown over a running level
        // does not count.
        return pause && pause->activeInHierarchy() && engine::Time::timeScale() == 0.0f;
    }

    engine::World world;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    int punches = 0;
};

TEST_F(GamepadUnplug, UnpluggingThePadInUsePausesTheLevelAndAnotherPadDoesNot) {
    struct Case {
        const char* name;
        bool keyboardAfterPad;  // the player went back to the keyboard before the pad left
        bool pauses;
    };
    // Both rows play in the same level, so the second also covers plugging a pad in again after
    // one has left.
    for (const Case c : {Case{"the pad in use", false, true}, Case{"a pad put aside", true, false}}) {
        SCOPED_TRACE(c.name);
        Plug();
        punches = 0;
        PressX();
        EXPECT_EQ(punches, 1) << "a pad plugged in mid-level plays at once";
        // Comes after the punch count was checked, and makes the keyboard the last device used,
        // which is what turns the pad into one put aside.
        if (c.keyboardAfterPad) Key("J");
        EXPECT_FALSE(Paused());
        Unplug();
        EXPECT_EQ(Paused(), c.pauses);
        // Resumes the level so that the next row starts from running play.
        if (Paused()) Key("Escape");
        ASSERT_FALSE(Paused());
    }
}

}  // namespace
