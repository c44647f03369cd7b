/*
 * Checks the shipped touch controls as a player would use them. The fixture creates the input hub
 * and the canvas from the prefab; the cases then inject fingers and keys and compare the actions
 * and stick directions that come out. Because those lists keep growing, a case clears them just
 * before the part it measures. Besides the wiring of each button, the cases cover how fingers and
 * keys hand control over to each other.
 */
#include "ControlsFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/match/Joy_Stick_Handler.h"
#include "game/match/UIButton.h"
#include "game/match/UIJoystick.h"
#include "tests/support/ChildPath.h"

using controlstest::RaisedAction;
using engine::GameObject;
using engine::TouchPhase;
using Actions = std::vector<RaisedAction>;

namespace {

// The shipped controls canvas (content/prefabs/touch_controls.json) on a 1920x1080 screen.
class ShippedControls : public controlstest::ControlsFixture {
protected:
    // The hub is made before the prefab, so it is already there when the controls run their first
    // frame in Step.
    void SetUp() override {
        ControlsFixture::SetUp();
        MakeHub();
        root = &world.Instantiate(world.scenes().Prefab("touch_controls"));
        Step();
    }
    GameObject& Child(const std::string& path) {
        GameObject* found = FindChildPath(*root, path);
        if (!found) ADD_FAILURE() << "no " << path;
        return *found;
    }
    // Works out the centre from the current rectangle at each call, which matters for the ring
    // because it moves to the thumb.
    glm::vec2 CentreOf(const std::string& path) { return Child(path).GetComponent<engine::RectTransform>()->worldRect().center(); }

    GameObject* root = nullptr;
};

TEST_F(ShippedControls, TheStickAndEveryButtonAreWiredAsThePlayerExpects) {
    GameObject& stickRoot = Child("JoyStick");
    auto* handler = stickRoot.GetComponent<Joy_Stick_Handler>();
    ASSERT_NE(handler, nullptr);
    GameObject& ring = Child("JoyStick/Joy_Stick_Outer");
    EXPECT_EQ(handler->Joy_Stick_Outer.get(), &ring);
    EXPECT_TRUE(ring.CompareTag("JoyStick"));
    EXPECT_NE(ring.GetComponent<UIJoystick>()->handle.get(), nullptr);
    EXPECT_EQ(ring.transform().children().front()->gameObject().name, "Joy_Stick_Inner") << "the knob is the ring's first child";
    EXPECT_EQ(GameObject::FindWithTag("JoyStick"), &ring);

    // An empty string means that no action is wired to that edge of the press. The last field is
    // about the button and image components being enabled, not about the object being active.
    struct Case {
        const char* button;
        const char* down;
        const char* up;
        bool shown;
    };
    const Case cases[] = {
        {"Fight_Controls/Punch", "Punch", "Punch", true},   {"Fight_Controls/Kick", "Kick", "Kick", true},
        {"Fight_Controls/Jump", "Jump", "Jump", true},      {"Fight_Controls/Defend", "Defend", "Defend", true},
        {"Fight_Controls/Run", "Run", "", true},            {"Fight_Controls/PowerPunch", "runkick", "", false},
        {"Fight_Controls/ExtraPower", "MAGICKICK", "", false}, {"Fight_Controls/Grab", "GRABCOMBO", "", true},
    };
    for (const Case& c : cases) {
        GameObject& b = Child(c.button);
        const UIButton* button = b.GetComponent<UIButton>();
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->actionDown, c.down) << c.button;
        EXPECT_EQ(button->actionUp, c.up) << c.button;
        EXPECT_EQ(button->enabled(), c.shown) << c.button;
        EXPECT_EQ(b.GetComponent<engine::Image>()->enabled(), c.shown) << c.button;
    }
    // The bat controls start hidden as a whole panel, unlike the two disabled buttons above, whose
    // objects can still be looked up in the visible panel.
    EXPECT_FALSE(Child("BaseBallBat_Controls").activeSelf());
}

TEST_F(ShippedControls, ATapOnAButtonSendsItsAction) {
    for (const char* name : {"Punch", "Kick", "Jump", "Defend"}) {
        const glm::vec2 at = CentreOf(std::string("Fight_Controls/") + name);
        Clear();
        // Both phases use the same finger id, so the release belongs to the press and goes to the
        // same button.
        Finger(TouchPhase::Began, at, 7);
        Finger(TouchPhase::Ended, at, 7);
        EXPECT_EQ(actions, (Actions{{name, BUTTONSTATE::PRESS}, {name, BUTTONSTATE::RELEASE}})) << name;
    }
}

// Once the ring has jumped, directions are measured from its new centre. Moving the thumb up by 40
// then gives (0, 1); measured from the old centre the offset would be (150, 40) and y only about
// 0.26.
TEST_F(ShippedControls, AThumbNearTheStickDrivesItAndTheRingFollowsIt) {
    const glm::vec2 ring = CentreOf("JoyStick/Joy_Stick_Outer");
    const glm::vec2 thumb = ring + glm::vec2(150, 0);
    Finger(TouchPhase::Began, thumb);
    EXPECT_FALSE(directions.empty()) << "the press reaches the stick";
    EXPECT_NEAR(CentreOf("JoyStick/Joy_Stick_Outer").x, thumb.x, 1e-3f) << "the ring jumps under the thumb";
    EXPECT_EQ(Child("JoyStick/Joy_Stick_Outer").GetComponent<engine::Image>()->color.a, 1.0f);
    // Drops the directions sent by the press, so that exactly one entry from the move is left to
    // count.
    Clear();
    Finger(TouchPhase::Moved, thumb + glm::vec2(0, 40));
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_NEAR(directions[0].y, 1.0f, 1e-5f);
}

TEST_F(ShippedControls, ATouchOutsideEveryControlChangesNothing) {
    // Remembers where the knob rests, to be compared exactly after each stray touch.
    const glm::vec2 knob = Child("JoyStick/Joy_Stick_Outer/Joy_Stick_Inner").GetComponent<engine::RectTransform>()->anchoredPosition();
    for (glm::vec2 at : {glm::vec2(960, 1000), glm::vec2(1900, 1060), glm::vec2(1200, 700)}) {
        Finger(TouchPhase::Began, at);
        // The finger also drags and lifts somewhere else, so a touch that began on no control must
        // not pick one up on its way.
        Finger(TouchPhase::Moved, at + glm::vec2(-300, -200));
        Finger(TouchPhase::Ended, at + glm::vec2(-300, -200));
        EXPECT_TRUE(actions.empty()) << at.x;
        EXPECT_TRUE(directions.empty()) << at.x;
        EXPECT_FALSE(InputManager::defendKeyDown);
        EXPECT_EQ(Child("JoyStick/Joy_Stick_Outer/Joy_Stick_Inner").GetComponent<engine::RectTransform>()->anchoredPosition(), knob);
    }
}

TEST_F(ShippedControls, AKeyHidesTheCanvasAndATouchShowsItAgain) {
    auto* canvas = root->GetComponent<engine::Canvas>();
    // The key both hides the canvas and throws its punch in the same frame, so the input that
    // switches the controls off is not lost.
    engine::Input::InjectKey("J", true);
    Step();
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(actions, (Actions{{"Punch", BUTTONSTATE::PRESS}}));
    Finger(TouchPhase::Began, CentreOf("Fight_Controls/Kick"));
    EXPECT_TRUE(canvas->enabled());
    // Only the last entry is compared, since the punch from the key is still at the front of the
    // list.
    EXPECT_EQ(actions.back(), (RaisedAction{"Kick", BUTTONSTATE::PRESS})) << "the touch that brings the controls back also works them";
}

}  // namespace

namespace {

// A released knob glides home for seconds, telling the fighter "no direction" each frame;
// keys pressed meanwhile must not be drowned by it.
TEST_F(ShippedControls, KeysTakeOverAtOnceFromAStickJustLetGo) {
    const glm::vec2 thumb = CentreOf("JoyStick/Joy_Stick_Outer");
    Finger(TouchPhase::Began, thumb);
    Finger(TouchPhase::Moved, thumb + glm::vec2(100, 0));
    Finger(TouchPhase::Ended, thumb + glm::vec2(100, 0));
    // Makes sure the knob really is gliding; without that the rest of the case would prove
    // nothing.
    ASSERT_TRUE(Child("JoyStick/Joy_Stick_Outer").GetComponent<UIJoystick>()->returnToStartPos);
    engine::Input::InjectKey("A", true);
    // This frame lets the key take over. The ten frames that follow are each cleared and compared
    // on their own.
    Step();
    for (int frame = 0; frame < 10; ++frame) {
        Clear();
        Step();
        // Exactly one direction a frame, the key's left. A zero sent by the gliding knob would add
        // a second entry and fail the comparison.
        EXPECT_EQ(directions, std::vector<glm::vec2>{glm::vec2(-1, 0)}) << frame;
    }
}

}  // namespace
