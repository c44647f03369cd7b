#include "ControlsFixture.h"
#include "engine/ui/Image.h"
#include "game/match/Joy_Stick_Handler.h"
#include "game/match/UIJoystick.h"

using engine::TouchPhase;

namespace {

constexpr float kFaded = 30.0f / 255.0f;

class FloatingStick : public controlstest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        MakeHub();
        MakeStick(R"("speed": 6, "Can_Use_Joystick": true)");
        handler = engine::GameObject::Find("JoyStick")->GetComponent<Joy_Stick_Handler>();
        Step();
    }
    glm::vec2 RingAt() { return glm::vec2(Ring().transform().position()); }
    float RingAlpha() { return Ring().GetComponent<engine::Image>()->color.a; }
    float KnobAlpha() { return Knob().GetComponent<engine::Image>()->color.a; }

    Joy_Stick_Handler* handler = nullptr;
};

TEST_F(FloatingStick, TheFirstTouchMovesTheRingThereAndShowsIt) {
    Finger(TouchPhase::Began, {1000, 500});
    EXPECT_EQ(RingAt(), glm::vec2(1000, 500));
    EXPECT_FALSE(Knob().activeSelf()) << "the knob hides for the frame of the jump";
    EXPECT_EQ(RingAlpha(), 1.0f);
    EXPECT_EQ(KnobAlpha(), 1.0f);
    EXPECT_FALSE(Ring().GetComponent<UIJoystick>()->returnToStartPos);
    Step();
    EXPECT_TRUE(Knob().activeSelf());

    Finger(TouchPhase::Moved, {1100, 500});
    EXPECT_EQ(RingAt(), glm::vec2(1000, 500)) << "only a touch that begins moves the ring";
    Finger(TouchPhase::Ended, {1100, 500});
    EXPECT_EQ(RingAlpha(), kFaded);
    EXPECT_EQ(KnobAlpha(), kFaded);
}

TEST_F(FloatingStick, OnlyTheFirstTouchCountsAndACancelDoesNotFade) {
    Finger(TouchPhase::Began, {1000, 500}, 1);
    Finger(TouchPhase::Began, {1500, 200}, 2);
    EXPECT_EQ(RingAt(), glm::vec2(1000, 500));
    Finger(TouchPhase::Ended, {1500, 200}, 2);
    EXPECT_EQ(RingAlpha(), 1.0f) << "the second finger's end is not the first's";
    Finger(TouchPhase::Canceled, {1000, 500}, 1);
    EXPECT_EQ(RingAlpha(), 1.0f);
}

TEST_F(FloatingStick, TheMouseDragsTheRingAfterItAtSpeedTimesFrameTime) {
    engine::Input::InjectMouseMove({1000, 500});
    engine::Input::InjectMouseButton(0, true);
    Step();
    EXPECT_TRUE(handler->startDrag);
    EXPECT_EQ(RingAlpha(), 1.0f);
    // Each frame closes a tenth (6 x 1/60) of the way.
    glm::vec2 expected = controlstest::kRingCentre + (glm::vec2(1000, 500) - controlstest::kRingCentre) * 0.1f;
    EXPECT_NEAR(RingAt().x, expected.x, 1e-3f);
    EXPECT_NEAR(RingAt().y, expected.y, 1e-3f);
    Step();
    expected += (glm::vec2(1000, 500) - expected) * 0.1f;
    EXPECT_NEAR(RingAt().x, expected.x, 1e-3f);
    EXPECT_NEAR(RingAt().y, expected.y, 1e-3f);

    engine::Input::InjectMouseButton(0, false);
    Step();
    EXPECT_FALSE(handler->startDrag);
    EXPECT_EQ(RingAlpha(), kFaded);
    const glm::vec2 stopped = RingAt();
    Step(3);
    EXPECT_EQ(RingAt(), stopped);
}

TEST_F(FloatingStick, DoesNothingWhileItMayNotBeUsed) {
    handler->Can_Use_Joystick = false;
    const glm::vec2 before = RingAt();
    const float alpha = RingAlpha();
    Finger(TouchPhase::Began, {1000, 500});
    Finger(TouchPhase::Ended, {1000, 500});
    engine::Input::InjectMouseButton(0, true);
    Step(3);
    EXPECT_EQ(RingAt(), before);
    EXPECT_EQ(RingAlpha(), alpha);
    EXPECT_TRUE(Knob().activeSelf());
    EXPECT_FALSE(handler->startDrag);
}

}  // namespace
