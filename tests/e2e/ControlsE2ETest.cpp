// The shipped level "1" played with real keys, clicks and fingers: the keyboard drives the
// fighter as the stick does, every tap reaches the control under it, the stick floats only
// on its own side of the screen, the desktop level keys start, pause and resume, and the
// keys alone play the pause, result, help and store panels.
#include "ShippedLevel.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MenuNavigation.h"
#include "game/combat/PlayerMovement.h"
#include "game/match/IngameGui.h"
#include "game/match/Joy_Stick_Handler.h"
#include "game/progression/main_menu_1.h"

namespace {

using engine::GameObject;

constexpr const char* kRing = "IngameGUI/InGamePanel/Controls/TouchControls/JoyStick/Joy_Stick_Outer";
// This path and the two below end in a slash, so that a control's name can be added directly.
constexpr const char* kFight = "IngameGUI/InGamePanel/Controls/TouchControls/Fight_Controls/";
constexpr const char* kTopBar = "IngameGUI/InGamePanel/TopBar/";
constexpr const char* kControls = "IngameGUI/InGamePanel/Controls/";

// Shorthand for what the tests read back: the fighter's place and facing, the HUD's state, the
// stick ring and the focused button. No helper keeps a pointer between calls, so each can be used
// again after a Reload.
class Controls : public e2e::ShippedLevel {
protected:
    // Throws when the fighter is missing, so the test fails with a message and not on a null
    // pointer.
    PlayerMovement& Movement() {
        GameObject* player = Player();
        if (!player || !player->GetComponent<PlayerMovement>()) throw std::runtime_error("no player fighter");
        return *player->GetComponent<PlayerMovement>();
    }
    float PlayerX() { return Player()->transform().position().x; }
    // The street runs along world x; a fighter facing Left looks along world -z.
    bool LooksLeft() { return Player()->transform().forward().z < -0.9f; }
    // For a unit vector 0.9 allows about 26 degrees off the axis, so a fighter in the middle of a
    // turn looks neither way.
    bool LooksRight() { return Player()->transform().forward().z > 0.9f; }

    IngameGui& Hud() { return *Object("IngameGUI").GetComponent<IngameGui>(); }
    // Both halves are needed: the level is also not running at the tap panel or under the help
    // panel.
    bool Paused() { return !Running() && Hud().pause_panel->activeInHierarchy(); }
    // In the same screen coordinates as the touches, so the two can be compared directly.
    glm::vec2 RingAt() { return glm::vec2(Object(kRing).transform().position()); }
    // 1 while a thumb holds the stick, 30/255 once it is let go.
    float RingAlpha() { return Object(kRing).GetComponent<engine::Image>()->color.a; }
    // A point on the stick's side of the screen, clear of every HUD button.
    glm::vec2 StickSide() const { return {screenWidth * 0.2f, screenHeight * 0.3f}; }

    engine::MenuNavigation& Navigation() { return *Object("IngameGUI").GetComponent<engine::MenuNavigation>(); }
    // The button the yellow frame stands on, or null when no frame shows.
    GameObject* Framed() {
        engine::MenuNavigation& nav = Navigation();
        // A focus without a visible frame counts as none, since the player could not see it.
        if (!nav.highlight || !nav.highlight->activeInHierarchy() || !nav.focused()) return nullptr;
        return &nav.focused()->gameObject();
    }
    // The loading panel being switched on is taken as the sign that the level is being left.
    bool Leaving() { return Object("IngameGUI/LoadingPanel").activeSelf(); }
    // Holds an arrow for a third of a second; true when the fighter stayed where it stood.
    bool HeldWithoutWalking(const char* key) {
        const float x = PlayerX();
        // The key really goes down, so on an open panel it also moves the focus by one button,
        // which the callers check next.
        KeyDown(key);
        Step(20);
        KeyUp(key);
        // The limit leaves room for rounding only; a walking fighter covers more than 0.3 in ten
        // steps.
        return std::abs(PlayerX() - x) < 1e-4f;
    }
};

// Screen "left" moves the fighter towards world +x, "right" towards -x.
TEST_F(Controls, AHeldKeyTurnsTheFighterAndWalksItForwardsWhileHeld) {
    // The first key is held for 40 steps before the second takes over; releaseFirstBeforeSecond
    // decides whether the two overlap.
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        bool releaseFirstBeforeSecond;
        bool endsLookingLeft;
    };
    // The middle case is a player who presses the new arrow before letting go of the old one:
    // releasing the older key must not stop the newer.
    const Case cases[] = {
        {"right arrow, then left arrow", "Right", "Left", true, true},
        {"left pressed while right is still held", "Right", "Left", false, true},
        {"A, then D", "A", "D", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        TapToStart();
        KeyDown(c.first);
        Step(40);
        if (c.releaseFirstBeforeSecond) {
            KeyUp(c.first);
            KeyDown(c.second);
        } else {
            KeyDown(c.second);
            Step(3);
            KeyUp(c.first);
        }
        // Half a second for the turn, so that the ten steps measured next are walking alone.
        Step(30);
        const float before = PlayerX();
        Step(10);
        const float walked = PlayerX() - before;
        if (c.endsLookingLeft) {
            EXPECT_EQ(Movement().getCurrentDirection(), DIRECTION::Left);
            EXPECT_TRUE(LooksLeft());
            EXPECT_GT(walked, 0.3f) << "the fighter walks the way it looks";
        } else {
            EXPECT_EQ(Movement().getCurrentDirection(), DIRECTION::Right);
            EXPECT_TRUE(LooksRight());
            EXPECT_LT(walked, -0.3f) << "the fighter walks the way it looks";
        }
        KeyUp(c.second);
        // Two steps let the release take effect before the resting place is read.
        Step(2);
        const float stopped = PlayerX();
        Step(5);
        EXPECT_NEAR(PlayerX(), stopped, 1e-3f) << "releasing the key stops the fighter";
    }
}

TEST_F(Controls, ATapOnTheTopBarWorksWhateverWasTouchedBefore) {
    struct Before {
        const char* name;
        const char* button;  // a fight button tapped first; null for a drag on the stick side
    };
    // The button field has three meanings in the loop below: null touches nothing, an empty name
    // drags the stick, and any other name is a fight button to tap.
    const Before befores[] = {{"nothing", nullptr}, {"the stick", ""}, {"Punch", "Punch"}, {"Kick", "Kick"}};
    for (const Before& b : befores) {
        SCOPED_TRACE(std::string("after ") + b.name);
        Reload();
        TapToStart();
        if (b.button && *b.button) {
            Tap(CentreOf(std::string(kFight) + b.button));
        } else if (b.button) {
            Drag(StickSide(), StickSide() + glm::vec2(120, 0));
            // Drag leaves the finger down, so it is lifted here at the point where the drag ended.
            FingerUp(StickSide() + glm::vec2(120, 0));
        }
        Step(5);

        // The test asks for a change from the value read here, so it holds whether the music
        // starts on or off.
        const bool music = Hud().isMusicMute;
        Tap(CentreOf(std::string(kTopBar) + "Music"));
        EXPECT_NE(Hud().isMusicMute, music) << "Music";
        const bool sound = Hud().isSoundMute;
        Tap(CentreOf(std::string(kTopBar) + "Sound"));
        EXPECT_NE(Hud().isSoundMute, sound) << "Sound";
        // Pause comes last because it ends the play in which the other two buttons are tried.
        Tap(CentreOf(std::string(kTopBar) + "Pause"));
        EXPECT_TRUE(Paused()) << "Pause";
    }
}

TEST_F(Controls, AClickOnPauseWithTheMousePauses) {
    TapToStart();
    Click(CentreOf(std::string(kTopBar) + "Pause"));
    EXPECT_TRUE(Paused());
}

TEST_F(Controls, AfterAFightButtonTheNextTouchOnTheStickSideWalksTheFighter) {
    for (const char* button : {"Punch", "Kick", "Jump", "Defend"}) {
        SCOPED_TRACE(button);
        Reload();
        TapToStart();
        Tap(CentreOf(std::string(kFight) + button));
        Step(60);  // the move plays out
        const float before = PlayerX();
        // The finger stays down 150 pixels left of where it landed, so the stick is held over for
        // the 20 steps that follow.
        Drag(StickSide(), StickSide() + glm::vec2(-150, 0));
        Step(20);
        EXPECT_GT(PlayerX() - before, 0.3f) << "a drag to the left walks the fighter left";
        FingerUp(StickSide() + glm::vec2(-150, 0));
    }
}

TEST_F(Controls, NoHudButtonSpawnsTheStickRing) {
    const char* buttons[] = {"TopBar/Pause", "TopBar/Music", "TopBar/Sound", "Controls/Items/Medic",
                             "Controls/Items/InstantPower", "Controls/HurricaneSlot/Button", "Controls/SwordSlot/Button",
                             "Controls/TouchControls/Fight_Controls/Punch", "Controls/TouchControls/Fight_Controls/Kick",
                             "Controls/TouchControls/Fight_Controls/Jump", "Controls/TouchControls/Fight_Controls/Defend",
                             "Controls/TouchControls/Fight_Controls/Run"};
    const glm::ivec2 screens[] = {{1920, 1080}, {1440, 1080}, {2520, 1080}};  // 16:9, 4:3, 21:9
    for (glm::ivec2 screen : screens) {
        // The fixture's helpers read these members while the engine keeps a size of its own, so
        // both are set, and before the Reload, so that the level loads at the new size.
        screenWidth = screen.x;
        screenHeight = screen.y;
        engine::Screen::SetSize(screen.x, screen.y);
        // Three screens, two kinds of pointer and twelve buttons make 72 runs. Each reloads the
        // level, because a button such as Pause changes the state that the next one needs.
        for (bool mouse : {false, true}) {
            for (const char* button : buttons) {
                SCOPED_TRACE(std::string(button) + (mouse ? " clicked on " : " tapped on ") + std::to_string(screen.x) + "x" +
                             std::to_string(screen.y));
                Reload();
                TapToStart();
                const glm::vec2 at = CentreOf(std::string("IngameGUI/InGamePanel/") + button);
                // Read just before the press, so exact equality can be asked for: a ring that
                // nobody touched keeps the very same values.
                const glm::vec2 ring = RingAt();
                const float alpha = RingAlpha();
                if (mouse) {
                    MouseDown(at);
                    Step(10);
                    // Checked while the button is still down, because letting go fades the ring
                    // again and would hide that it had appeared.
                    EXPECT_EQ(RingAlpha(), alpha) << "the ring stays faded";
                    MouseUp(at);
                } else {
                    FingerDown(at);
                    EXPECT_EQ(RingAlpha(), alpha) << "the ring stays faded";
                    FingerUp(at);
                }
                Step(3);
                EXPECT_EQ(RingAt(), ring) << "the ring stays where it was";
            }
        }
    }
}

TEST_F(Controls, TheStickFloatsUnderAThumbOnItsSide) {
    TapToStart();
    // Both points lie in the left half: on a screen 1920 wide they are at x 384 and 672, with the
    // middle at 960.
    for (glm::vec2 at : {StickSide(), glm::vec2(screenWidth * 0.35f, screenHeight * 0.5f)}) {
        FingerDown(at);
        EXPECT_NEAR(RingAt().x, at.x, 1.0f);
        EXPECT_NEAR(RingAt().y, at.y, 1.0f);
        EXPECT_EQ(RingAlpha(), 1.0f);
        FingerUp(at);
        // The lift brings back the idle alpha, about 0.12.
        EXPECT_EQ(RingAlpha(), 30.0f / 255.0f);
    }
    const glm::vec2 ring = RingAt();
    Tap({screenWidth * 0.75f, screenHeight * 0.5f});
    EXPECT_EQ(RingAt(), ring) << "the other half of the screen is the buttons' side";
}

TEST_F(Controls, ABoundKeyStartsTheLevelFromTheTapPanel) {
    // Escape also pauses during play, so its press must be used up by the start.
    for (const char* key : {"J", "Space", "Return", "Escape"}) {
        SCOPED_TRACE(key);
        Reload();
        Step(5);
        ASSERT_FALSE(Running());
        PressKey(key);
        // One more step gives a second effect of the same press time to show.
        Step();
        EXPECT_TRUE(Running());
        EXPECT_FALSE(Object("IngameGUI/LevelStartPanel").activeSelf());
        EXPECT_FALSE(Paused()) << "the key that starts does not pause too";
    }
}

TEST_F(Controls, EscapeAndPPauseAndResumeAndLosingFocusPauses) {
    TapToStart();
    // The first key leaves the level running again, so the second can start from there without a
    // reload.
    for (const char* key : {"Escape", "P"}) {
        SCOPED_TRACE(key);
        PressKey(key);
        EXPECT_TRUE(Paused());
        PressKey(key);
        EXPECT_FALSE(Paused());
        EXPECT_TRUE(Running());
    }
    // Raising the event directly, with false for focus lost and true for regained, spares the test
    // a real change of window.
    engine::Window::focusChanged.Raise(false);
    Step();
    EXPECT_TRUE(Paused()) << "losing the window's focus pauses";
    engine::Window::focusChanged.Raise(true);
    Step();
    EXPECT_TRUE(Paused()) << "regaining it leaves the choice to the player";
}

TEST_F(Controls, PowerButtonsHideWithTheTouchControlsWhileAKeyboardIsUsed) {
    TapToStart();
    const std::string slots[] = {std::string(kControls) + "HurricaneSlot/Button", std::string(kControls) + "SwordSlot/Button"};
    // Raycast gives the object that a press at this point would reach, so comparing it with the
    // slot tells whether the button can be hit.
    for (const std::string& slot : slots) EXPECT_EQ(engine::EventSystem::Raycast(CentreOf(slot)), &Object(slot)) << slot;
    // This press stands for the use of a keyboard; the click on the empty stick side further down
    // brings the buttons back.
    PressKey("J");
    for (const std::string& slot : slots) EXPECT_NE(engine::EventSystem::Raycast(CentreOf(slot)), &Object(slot)) << slot;
    EXPECT_TRUE(Object(slots[0]).activeInHierarchy()) << "hidden from view, not switched off: the power rules still decide";
    Click(StickSide());
    for (const std::string& slot : slots) EXPECT_EQ(engine::EventSystem::Raycast(CentreOf(slot)), &Object(slot)) << slot;
}

TEST_F(Controls, PowerKeysUseTheShownPowersOnce) {
    TapToStart();
    PressKey("1");
    EXPECT_TRUE(Hud().is_Waiting_For_Hurricane);
    PressKey("2");
    EXPECT_TRUE(Hud().is_Waiting_For_Sword);
    // A second of cooling down moves the fill off its starting value, so that a restart would
    // show.
    Step(60);
    const float fill = Object(std::string(kControls) + "HurricaneSlot/Refresh").GetComponent<engine::Image>()->fillAmount();
    PressKey("1");
    // The fill falls while the power cools down: a refused press leaves it a little below the
    // earlier reading, whereas a restart would put it back up.
    EXPECT_LT(Object(std::string(kControls) + "HurricaneSlot/Refresh").GetComponent<engine::Image>()->fillAmount(), fill)
        << "a power cooling down is not started again";
}

TEST_F(Controls, KeysAlonePauseThenStepDownToHomeAndPressIt) {
    // Return starts the level from the tap panel, so no pointer is used in the whole test.
    PressKey("Return");
    ASSERT_TRUE(Running());
    PressKey("Escape");
    ASSERT_TRUE(Paused());
    EXPECT_EQ(Framed(), &Object("IngameGUI/PausePanel/Card/Resume")) << "a pause by key shows the focus on Resume at once";
    // The arrow is held for 20 steps, yet the focus moves by one button only, from Resume to
    // Restart.
    EXPECT_TRUE(HeldWithoutWalking("Down")) << "the held arrow moved the paused fighter";
    EXPECT_EQ(Framed(), &Object("IngameGUI/PausePanel/Card/Restart"));
    PressKey("Down");
    EXPECT_EQ(Framed(), &Object("IngameGUI/PausePanel/Card/Home"));
    // Set to the opposite of what Home leaves behind, so the false at the end shows that Home
    // itself was pressed.
    main_menu_1::coming_from_inner_scene = true;
    PressKey("Return");
    Step();
    EXPECT_TRUE(Leaving()) << "Home starts the loading of the menu";
    EXPECT_FALSE(main_menu_1::coming_from_inner_scene);
}

TEST_F(Controls, OnAWonLevelReturnPressesNext) {
    PressKey("Return");
    // Ends the match as won without playing the fight.
    Hud().game_ended(true);
    Step();
    ASSERT_TRUE(Object("IngameGUI/LevelSuccessPanel").activeInHierarchy());
    EXPECT_EQ(Framed(), &Object("IngameGUI/LevelSuccessPanel/Card/Next"));
    EXPECT_TRUE(HeldWithoutWalking("Left")) << "the held arrow walked the fighter under the result";
    EXPECT_EQ(Framed(), &Object("IngameGUI/LevelSuccessPanel/Card/Restart"));
    // Takes the focus back from Restart to Next, the button that Return is to press.
    PressKey("Right");
    // The reverse of the Home test: it starts false, and only a change to true passes.
    main_menu_1::coming_from_inner_scene = false;
    PressKey("Return");
    Step();
    EXPECT_TRUE(Leaving());
    EXPECT_TRUE(main_menu_1::coming_from_inner_scene) << "Next, not Home, was pressed";
}

TEST_F(Controls, TheBackKeyLeavesEachPanelByItsOwnWayOut) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and work on the
        // HUD they are given.
        void (*open)(IngameGui&);
        const char* panel;
        bool staysPaused;  // the panel was opened over the pause panel
    };
    const Case cases[] = {
        {"pause panel: Resume", [](IngameGui& g) { g.game_pause(); }, "PausePanel", false},
        {"help from play: Got it", [](IngameGui& g) { g.open_help_panel(); }, "HelpPanel", false},
        {"help over the pause panel: Got it", [](IngameGui& g) { g.game_pause(); g.open_help_panel(); }, "HelpPanel", true},
        {"store, opened by a used-up medic kit: Close",
         [](IngameGui& g) {
             // With no kits left, the medic button opens the store. This is the last row, so the
             // other cases run before the count is changed.
             engine::PlayerPrefs::SetInt("Player_Medic", 0);
             g.medic_presssed();
         },
         "StorePanel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        TapToStart();
        c.open(Hud());
        Step();
        ASSERT_FALSE(Running());
        PressKey("Backspace");
        Step();
        EXPECT_FALSE(Object(std::string("IngameGUI/") + c.panel).activeInHierarchy());
        // One flag settles both checks: help closed over the pause panel leaves the level paused,
        // and the other three rows return to play.
        EXPECT_EQ(Paused(), c.staysPaused);
        EXPECT_EQ(Running(), !c.staysPaused);
    }
}

TEST_F(Controls, DuringPlayTheArrowsWalkTheFighterAndNoFocusShows) {
    PressKey("Return");
    const float x = PlayerX();
    KeyDown("Left");
    Step(30);
    // These keys work the menus when a panel is open; pressed during a walk they must not pause,
    // leave or bring up the frame.
    for (const char* key : {"Up", "Return", "Backspace"}) PressKey(key);
    KeyUp("Left");
    EXPECT_GT(PlayerX() - x, 0.3f);
    EXPECT_EQ(Framed(), nullptr);
    // Framed also gives null when a frame shows without a focused button, so the frame is checked
    // by itself.
    EXPECT_FALSE(Navigation().highlight->activeInHierarchy());
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Leaving());
}

}  // namespace
