/*
 * Feeds injected keys, touches, scripted directions and a virtual game controller into the
 * engine's input and checks what comes out at the far end of the desktop bridge. Each helper
 * changes one input and then steps the world, so by the time it returns the bridge has run and
 * InputManager's events have landed in the base fixture's actions and directions. The fixture
 * builds only the canvas with the bridge on it; a test makes the hub itself, since one of them
 * needs to start without it. The same canvas is watched to see when the on-screen controls hide
 * and return.
 */
#include <SDL.h>

#include "ControlsFixture.h"
#include "engine/ui/Canvas.h"
#include "tests/support/VirtualGamepad.h"

using controlstest::RaisedAction;
using engine::TouchPhase;
using Actions = std::vector<RaisedAction>;

namespace {

constexpr auto PRESS = BUTTONSTATE::PRESS;
constexpr auto RELEASE = BUTTONSTATE::RELEASE;

// The shipped bindings (content/config/bindings.json) drive the hub through the bridge.
class Desktop : public controlstest::ControlsFixture {
protected:
    // The base set-up has to run first, because Build needs the registered types and the installed
    // engine systems. The reference "#tc/Canvas" points at this object's own Canvas, so the
    // pointer kept here is the component the bridge switches on and off.
    void SetUp() override {
        ControlsFixture::SetUp();
        canvas = Build(R"({"id": "tc", "name": "TouchControls",
            "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                           {"type": "DesktopInputBridge", "fields": {"touchControls": "#tc/Canvas"}}]})")
                     .GetComponent<engine::Canvas>();
    }
    // A key name the engine does not know fails here, but ASSERT leaves only this helper and the
    // calling test runs on.
    void Key(const char* name, bool down) {
        ASSERT_TRUE(engine::Input::InjectKey(name, down)) << name;
        Step();
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(Desktop, KeysRaiseTheSameActionsAsTheButtons) {
    MakeHub();
    struct Case {
        const char* key;
        Actions onDown;
        bool defendHeld;
    };
    const Case cases[] = {
        {"J", {{"Punch", PRESS}}, false},
        {"K", {{"Kick", PRESS}}, false},
        {"Space", {{"Jump", PRESS}}, false},
        {"Left Shift", {{"Run", PRESS}}, false},
        {"L", {{"Defend", PRESS}}, true},
        {"Escape", {}, false},  // pausing is not the fighter's business
    };
    for (const Case& c : cases) {
        Clear();
        Key(c.key, true);
        EXPECT_EQ(actions, c.onDown) << c.key;
        EXPECT_EQ(InputManager::defendKeyDown, c.defendHeld) << c.key;
        Clear();
        Key(c.key, false);
        // The expected releases are derived from the presses: J's {Punch, PRESS} becomes {Punch,
        // RELEASE}, and Escape's empty list demands silence on the way up too.
        Actions onUp;
        for (const RaisedAction& a : c.onDown) onUp.push_back({a.action, RELEASE});
        EXPECT_EQ(actions, onUp) << c.key;
        EXPECT_FALSE(InputManager::defendKeyDown) << c.key;
    }
}

// Consecutive repeats folded into one.
std::vector<glm::vec2> Changes(const std::vector<glm::vec2>& sent) {
    std::vector<glm::vec2> out;
    for (glm::vec2 d : sent) {
        // Compares with the last direction kept, so (1,0), (1,0), (0,0), (1,0) folds to three
        // entries: a return to an earlier direction still counts as a change.
        if (out.empty() || glm::length(out.back() - d) > 1e-5f) out.push_back(d);
    }
    return out;
}

TEST_F(Desktop, DirectionKeysAndScriptedSticksArriveAsUnitDirections) {
    MakeHub();
    const float d = std::sqrt(0.5f);
    // The keys overlap on purpose: D gives (1,0), W joining it gives the diagonal (d,d) of length
    // 1, letting D go leaves (0,1), and letting W go gives (0,0). The scripted (-0.3, 0) then has
    // to arrive stretched to (-1, 0).
    Key("D", true);
    Key("W", true);
    Key("D", false);
    Key("W", false);
    engine::Input::SendDirection({-0.3f, 0.0f});
    Step();
    const std::vector<glm::vec2> expected{{1, 0}, {d, d}, {0, 1}, {0, 0}, {-1, 0}};
    const std::vector<glm::vec2> changes = Changes(directions);
    // The sizes must match before the loop, which indexes changes by the length of expected.
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(changes[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(changes[i].y, expected[i].y, 1e-5f) << i;
    }
}

// The fighter's facing follows the stick one event late, so a held direction must keep
// arriving, as it does from a thumb on the stick.
TEST_F(Desktop, AHeldDirectionArrivesEveryFrameAndItsReleaseOnce) {
    MakeHub();
    Key("A", true);
    for (int frame = 0; frame < 5; ++frame) {
        Clear();
        Step();
        ASSERT_EQ(directions.size(), 1u) << frame;
        EXPECT_EQ(directions[0], glm::vec2(-1, 0)) << frame;
    }
    Clear();
    // The release runs one frame inside Key and five more follow, yet a single zero may arrive in
    // those six.
    Key("A", false);
    Step(5);
    EXPECT_EQ(directions, std::vector<glm::vec2>{glm::vec2(0.0f)});
}

TEST_F(Desktop, WithoutAHubKeysAreDroppedUntilOneAppears) {
    Key("J", true);
    // The key is let go before the hub exists, so the J further down is a fresh press and not a
    // held one.
    Key("J", false);
    EXPECT_TRUE(actions.empty());
    MakeHub();
    Key("J", true);
    EXPECT_EQ(actions, (Actions{{"Punch", PRESS}}));
}

TEST_F(Desktop, TheKeyboardHidesTheOnScreenControlsAndATouchBringsThemBack) {
    MakeHub();
    EXPECT_TRUE(canvas->enabled());
    Key("J", true);
    EXPECT_FALSE(canvas->enabled());
    Finger(TouchPhase::Began, {960, 540});
    EXPECT_TRUE(canvas->enabled());
    // The finger is lifted first, so that the next key press alone decides whether the controls
    // hide.
    Finger(TouchPhase::Ended, {960, 540});
    Key("Space", true);
    EXPECT_FALSE(canvas->enabled());
    engine::Input::InjectMouseButton(0, true);
    Step();
    EXPECT_TRUE(canvas->enabled()) << "a click is the desktop's touch";
}

// A real SDL game controller, attached as SDL's virtual joystick.
class DesktopGamepad : public Desktop {
protected:
    // Gamepad support is opened before the pad is attached, and Pump then delivers the attach
    // event to the engine. SDL finds a joystick by instance id only once it has been opened, so a
    // non-null joystick_ also shows that the engine took the pad.
    void SetUp() override {
        Desktop::SetUp();
        ASSERT_TRUE(engine::Input::OpenGamepads());
        index_ = test::AttachVirtualGamepad();
        ASSERT_GE(index_, 0) << SDL_GetError();
        Pump();
        joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
        ASSERT_NE(joystick_, nullptr);
    }
    // The pad is detached and its removal event delivered while the engine's input is still in
    // use; the base tear-down resets that input, and SDL's controller subsystem closes last.
    void TearDown() override {
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        Pump();
        Desktop::TearDown();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // SDL first turns the virtual pad's state into events, the queue is drained into the engine,
    // and only then does the world step, so a change is seen in the same call.
    void Pump() {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) engine::Input::HandleSdlEvent(e);
        Step();
    }
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
        Pump();
    }
    void Axis(SDL_GameControllerAxis a, float v) {
        // Maps -1..1 to SDL's signed 16-bit range: -0.5 gives -16383.5, which the cast cuts to
        // -16383.
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(v * 32767.0f));
        Pump();
    }

    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(DesktopGamepad, PadButtonsAndStickDriveTheHubAndHideTheOnScreenControls) {
    MakeHub();
    Button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(actions, (Actions{{"Punch", PRESS}}));
    EXPECT_FALSE(canvas->enabled());
    Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_TRUE(InputManager::defendKeyDown);
    Button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_FALSE(InputManager::defendKeyDown);

    Clear();
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -0.5f);
    ASSERT_FALSE(directions.empty());
    EXPECT_NEAR(directions[0].x, -1.0f, 1e-5f) << "a half-pushed stick still gives a unit direction";
    EXPECT_NEAR(directions[0].y, 0.0f, 1e-5f);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    EXPECT_EQ(directions.back(), glm::vec2(0.0f));

    // A held d-pad keeps sending, frame after frame, as a held key does.
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // Cleared after the press has had its own frame, so four steps must give exactly four entries.
    Clear();
    Step(4);
    EXPECT_EQ(directions, std::vector<glm::vec2>(4, glm::vec2(1, 0)));
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(directions.back(), glm::vec2(0.0f));

    Finger(TouchPhase::Began, {960, 540});
    EXPECT_TRUE(canvas->enabled()) << "the next touch brings the on-screen controls back";
}

}  // namespace
