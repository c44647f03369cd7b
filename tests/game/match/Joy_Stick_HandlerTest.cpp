/*
 * Drives the on-screen stick with injected fingers and mouse input and checks three results
 * together: where the ring stands, how opaque ring and knob are, and which directions the hub
 * raises. The fixture builds the hub first, then the stick, then a button on a canvas of its own,
 * and runs a frame before any input. A finger makes the ring jump to it, while a held mouse draws
 * the ring along gradually, so the two paths are tested apart.
 */
#include "ControlsFixture.h"
#include "engine/ui/Image.h"
#include "game/match/Joy_Stick_Handler.h"
#include "game/match/UIJoystick.h"

using controlstest::RaisedAction;
using engine::TouchPhase;

namespace {

// Alpha of ring and knob once let go, about 0.118. The tests compare it exactly, so it is written
// as the fraction and not as a rounded decimal.
constexpr float kFaded = 30.0f / 255.0f;

// The shipped stick: the ring and knob take no touches of their own, so every touch on
// the zone reaches the handler; a button lies over the zone.
class FloatingStick : public controlstest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        MakeHub();
        MakeStick(R"("speed": 6, "Can_Use_Joystick": true)");
        for (engine::GameObject* part : {&Ring(), &Knob()}) part->GetComponent<engine::Image>()->raycastTarget = false;
        // The point (150, 650) that the tests touch lies on this button. Both its events carry the
        // action name Punch, so a press and its release can be told apart only by their state.
        Build(R"({
          "name": "Buttons", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
          "children": [{
            "name": "Button",
            "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                                 "anchoredPosition": [150, 650], "sizeDelta": [100, 100]}},
                           {"type": "Image"}, {"type": "UIButton", "fields": {"actionDown": "Punch", "actionUp": "Punch"}}]
          }]})");
        handler = engine::GameObject::Find("JoyStick")->GetComponent<Joy_Stick_Handler>();
        Step();
    }
    glm::vec2 RingAt() { return glm::vec2(Ring().transform().position()); }
    float RingAlpha() { return Ring().GetComponent<engine::Image>()->color.a; }
    float KnobAlpha() { return Knob().GetComponent<engine::Image>()->color.a; }

    Joy_Stick_Handler* handler = nullptr;
};

TEST_F(FloatingStick, AFingerOnItsSideBringsTheRingAndDrivesIt) {
    Finger(TouchPhase::Began, {700, 500});
    // Compared exactly: the ring is set onto the finger, with no easing as on the mouse path.
    EXPECT_EQ(RingAt(), glm::vec2(700, 500));
    EXPECT_FALSE(Knob().activeSelf()) << "the knob hides for the frame of the jump";
    EXPECT_EQ(RingAlpha(), 1.0f);
    EXPECT_EQ(KnobAlpha(), 1.0f);
    EXPECT_FALSE(Ring().GetComponent<UIJoystick>()->returnToStartPos);
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(directions[0], glm::vec2(0.0f)) << "the press lands on the ring's centre";
    Step();
    EXPECT_TRUE(Knob().activeSelf());

    Clear();
    // The finger goes 100 to the left of the ring's new centre at (700, 500), which gives the
    // direction (-1, 0). Measured from the old centre it would come out differently.
    Finger(TouchPhase::Moved, {600, 500});
    EXPECT_EQ(RingAt(), glm::vec2(700, 500)) << "only a landing finger moves the ring";
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_NEAR(directions[0].x, -1.0f, 1e-5f);
    Finger(TouchPhase::Ended, {600, 500});
    EXPECT_EQ(RingAlpha(), kFaded);
    EXPECT_EQ(KnobAlpha(), kFaded);
    EXPECT_TRUE(Ring().GetComponent<UIJoystick>()->returnToStartPos) << "the knob glides home";
}

TEST_F(FloatingStick, ATouchOffItsSideOrOnAButtonLeavesItAlone) {
    struct Case {
        const char* what;
        glm::vec2 at;
        std::vector<RaisedAction> actions;
    };
    const Case cases[] = {
        {"the other half of the screen", {1500, 500}, {}},
        {"above the zone", {300, 1000}, {}},
        {"a button over the zone", {150, 650}, {{"Punch", BUTTONSTATE::PRESS}, {"Punch", BUTTONSTATE::RELEASE}}},
    };
    for (const Case& c : cases) {
        Clear();
        // Read afresh for each case, because the point is that a touch changes nothing, whatever
        // the alpha was before.
        const float alpha = RingAlpha();
        Finger(TouchPhase::Began, c.at);
        EXPECT_EQ(RingAlpha(), alpha) << c.what;
        // The drag of (-150, -150) would raise a direction if the stick had wrongly taken the
        // finger at its landing. It also carries the finger off the button, whose release must
        // still come.
        Finger(TouchPhase::Moved, c.at + glm::vec2(-150, -150));
        Finger(TouchPhase::Ended, c.at + glm::vec2(-150, -150));
        EXPECT_EQ(RingAt(), controlstest::kRingCentre) << c.what;
        EXPECT_TRUE(directions.empty()) << c.what;
        EXPECT_EQ(actions, c.actions) << c.what;
    }
    Finger(TouchPhase::Began, {600, 400});
    EXPECT_EQ(RingAt(), glm::vec2(600, 400)) << "after a button the next touch on the zone takes the stick";
    Finger(TouchPhase::Moved, {600, 500});
    ASSERT_FALSE(directions.empty());
    EXPECT_NEAR(directions.back().y, 1.0f, 1e-5f);
}

TEST_F(FloatingStick, OnlyTheFingerHoldingItCounts) {
    Finger(TouchPhase::Began, {700, 500}, 1);
    Clear();
    Finger(TouchPhase::Began, {300, 200}, 2);
    Finger(TouchPhase::Moved, {300, 400}, 2);
    EXPECT_EQ(RingAt(), glm::vec2(700, 500));
    EXPECT_TRUE(directions.empty());
    // Finger 2 ends while finger 1 still holds the stick, so the ring must stay opaque; only the
    // end of finger 1 may fade it.
    Finger(TouchPhase::Ended, {300, 400}, 2);
    EXPECT_EQ(RingAlpha(), 1.0f) << "the second finger's end is not the first's";
    Finger(TouchPhase::Canceled, {700, 500}, 1);
    EXPECT_EQ(RingAlpha(), kFaded) << "a cancelled finger lets go too";
    Finger(TouchPhase::Began, {300, 200}, 2);
    EXPECT_EQ(RingAt(), glm::vec2(300, 200));
}

TEST_F(FloatingStick, AMousePressOnItsSideDrawsTheRingAfterTheMouse) {
    engine::Input::InjectMouseMove({1000, 500});
    engine::Input::InjectMouseButton(0, true);
    Step();
    EXPECT_FALSE(handler->startDrag) << "a press on the other half leaves the stick alone";
    // The button has to come up before the next part, or the later press would be no new press.
    engine::Input::InjectMouseButton(0, false);
    Step();

    const glm::vec2 to{800, 500};
    engine::Input::InjectMouseMove(to);
    engine::Input::InjectMouseButton(0, true);
    Step();
    EXPECT_TRUE(handler->startDrag);
    EXPECT_EQ(RingAlpha(), 1.0f);
    // Each frame closes a tenth (6 x 1/60) of the way.
    glm::vec2 expected = controlstest::kRingCentre + (to - controlstest::kRingCentre) * 0.1f;
    EXPECT_NEAR(RingAt().x, expected.x, 1e-3f);
    EXPECT_NEAR(RingAt().y, expected.y, 1e-3f);
    Step();
    // The step is a tenth of what is left, not of the whole way: after two frames 1 - 0.9 x 0.9 =
    // 19% is covered, not 20%.
    expected += (to - expected) * 0.1f;
    EXPECT_NEAR(RingAt().x, expected.x, 1e-3f);
    EXPECT_NEAR(RingAt().y, expected.y, 1e-3f);

    engine::Input::InjectMouseButton(0, false);
    Step();
    EXPECT_FALSE(handler->startDrag);
    EXPECT_EQ(RingAlpha(), kFaded);
    // Letting go leaves the ring where it got to; it neither finishes the way to the mouse nor
    // returns to its start.
    const glm::vec2 stopped = RingAt();
    Step(3);
    EXPECT_EQ(RingAt(), stopped);
}

TEST_F(FloatingStick, DoesNothingWhileItMayNotBeUsed) {
    handler->Can_Use_Joystick = false;
    const float alpha = RingAlpha();
    Finger(TouchPhase::Began, {700, 500});
    Finger(TouchPhase::Moved, {600, 500});
    Finger(TouchPhase::Ended, {600, 500});
    // The mouse has its own way into the handler, so it is tried as well as the finger, at a point
    // that a usable stick would accept.
    engine::Input::InjectMouseMove({700, 500});
    engine::Input::InjectMouseButton(0, true);
    Step(3);
    EXPECT_EQ(RingAt(), controlstest::kRingCentre);
    EXPECT_EQ(RingAlpha(), alpha);
    EXPECT_TRUE(Knob().activeSelf());
    EXPECT_FALSE(handler->startDrag);
    EXPECT_TRUE(directions.empty());
}

}  // namespace
