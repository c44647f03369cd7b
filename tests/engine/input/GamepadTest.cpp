/*
 * Drives a virtual controller through SDL and checks what Input makes of its buttons, trigger and
 * stick, then tests the dead zone arithmetic on its own. The fixture binds a small set of
 * controls. Its helpers change the joystick and end in Pump, which hands SDL's events to Input and
 * runs one frame, so a test can check the result at once. Plug must come before Button, Axis or
 * Trigger, because it finds the joystick they write to.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "InputFixture.h"
#include "engine/input/BindingEvaluator.h"
#include "tests/support/VirtualGamepad.h"

using engine::ActionState;
using engine::BindingEvaluator;
using engine::Input;
using engine::InputDevice;
using inputtest::RaisedAction;

namespace {

// A real SDL game controller, attached as SDL's virtual joystick, so hot-plugging and the
// controller events run through SDL as a plugged-in pad's would.
class Gamepads : public inputtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        ASSERT_TRUE(Input::OpenGamepads());
        Bind(R"({"deadZone": 0.2,
                 "actions": {"Punch": {"gamepad": ["x"]}, "Fire": {"gamepad": ["righttrigger"]}},
                 "direction": {"up": {"gamepad": ["dpup"]}, "stick": "left"},
                 "axes": {"Horizontal": {"gamepad": "leftx"}}})");
    }
    void TearDown() override {
        // A test may end with the pad still plugged in. It is detached and pumped through here,
        // while SDL's controller subsystem is still running.
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        Pump();
        InputFixture::TearDown();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Plug() {
        index_ = test::AttachVirtualGamepad();
        ASSERT_GE(index_, 0) << SDL_GetError();
        Pump();
        // SDL finds only joysticks that are already open by instance ID, so this lookup has to
        // follow the Pump in which Input handles the pad's arrival.
        joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
        ASSERT_NE(joystick_, nullptr);
    }
    void Unplug() {
        SDL_JoystickDetachVirtual(index_);
        index_ = -1;
        Pump();
    }
    void Pump() {
        // The update turns the virtual pad's new state into events, so it runs before the queue is
        // drained. Frame comes last and applies the whole batch at once.
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);
        Frame();
    }
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
        Pump();
    }
    void Axis(SDL_GameControllerAxis a, float v) {
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(v * 32767.0f));
        Pump();
    }
    // SDL maps a trigger's full joystick range onto 0..1.
    void Trigger(SDL_GameControllerAxis a, float v) {
        // 0 gives -32768, 0.4 gives -6554 and 1 gives 32767, which just fits a Sint16.
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(v * 65535.0f - 32768.0f));
        Pump();
    }

    // -1 while no pad is attached; TearDown detaches only when it is 0 or more.
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(Gamepads, PluggingInAndOutIsFollowed) {
    EXPECT_EQ(Input::gamepadCount(), 0);
    Plug();
    EXPECT_EQ(Input::gamepadCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("INPUT: gamepad 'Test Pad' connected"));
    Unplug();
    EXPECT_EQ(Input::gamepadCount(), 0);
}

TEST_F(Gamepads, ButtonsAndTriggersPressActionsAndUnpluggingReleasesThem) {
    Plug();
    Button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(actions, (std::vector<RaisedAction>{{"Punch", ActionState::Press}}));
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    // 0.4 is well past the 0.2 dead zone and still does not press Fire; the press point lies
    // between 0.4 and 0.9.
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f);
    EXPECT_FALSE(Input::GetButton("Fire"));
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
    EXPECT_TRUE(Input::GetButton("Fire"));
    // Drops the two presses, so the comparison below sees the releases alone. That comparison is
    // ordered: Fire is let go before Punch, though Punch was pressed first.
    actions.clear();
    Unplug();
    EXPECT_EQ(actions, (std::vector<RaisedAction>{{"Fire", ActionState::Release}, {"Punch", ActionState::Release}}));
}

TEST_F(Gamepads, TheStickGivesADirectionOutsideItsDeadZone) {
    Plug();
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.15f);
    EXPECT_EQ(Input::direction(), glm::vec2(0.0f));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_NE(Input::lastDevice(), InputDevice::Gamepad) << "a resting stick's drift is no use of the pad";
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    EXPECT_NEAR(Input::direction().x, 1.0f, 1e-3f);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    // SDL's stick Y grows downwards, so -1 is up. X is still at 1 from the step before, which is
    // why only the sign of y is checked.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    EXPECT_GT(Input::direction().y, 0.0f) << "pushing the stick away is up";
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    EXPECT_EQ(directions.back(), glm::vec2(0.0f));
    Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(Input::direction(), glm::vec2(0, 1));
}

TEST(DeadZone, IsRadialAndRescaled) {
    struct Case {
        glm::vec2 in;
        glm::vec2 out;
    };
    // The zone is measured on the vector's length: {0.1, 0.1} is 0.141 long and gives zero. The
    // corner is 1.414 long, rescales to about 1.52 and is cut to 1, leaving 0.707 on each axis.
    const Case cases[] = {
        {{0.1f, 0.1f}, {0, 0}},          // inside the 0.2 circle
        {{0.2f, 0.0f}, {0, 0}},          // on its edge
        {{0.6f, 0.0f}, {0.5f, 0}},       // (0.6 - 0.2) / 0.8
        {{1.0f, 0.0f}, {1, 0}},
        {{0.0f, -1.0f}, {0, -1}},
        {{1.0f, 1.0f}, {std::sqrt(0.5f), std::sqrt(0.5f)}},  // corner clamps to length 1
    };
    for (const Case& c : cases) {
        const glm::vec2 v = BindingEvaluator::ApplyStickDeadZone(c.in, 0.2f);
        EXPECT_NEAR(v.x, c.out.x, 1e-5f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(v.y, c.out.y, 1e-5f) << c.in.x << "," << c.in.y;
    }
    // The single-axis form keeps the sign: -(0.6 - 0.2) / 0.8 = -0.5.
    EXPECT_FLOAT_EQ(BindingEvaluator::ApplyDeadZone(-0.6f, 0.2f), -0.5f);
    EXPECT_EQ(BindingEvaluator::ApplyDeadZone(0.19f, 0.2f), 0.0f);
}

}  // namespace
