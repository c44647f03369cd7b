/*
 * Tests the on-screen stick, from the finger's place to the knob's offset and the direction sent
 * to the hub. Fingers are injected around the ring's centre, and the cases read the knob and the
 * recorded directions. After a release the knob glides back over many frames and sends zero on
 * each, so cases clear the list before counting and wait for the knob to settle before the next
 * press.
 */
#include <cmath>

#include "ControlsFixture.h"
#include "game/match/UIJoystick.h"

using controlstest::kRingCentre;
using engine::TouchPhase;

namespace {

class Stick : public controlstest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        MakeHub();
        MakeStick();
        stick = Ring().GetComponent<UIJoystick>();
        Step();  // the stick finds the hub and settles at the centre
    }
    // Steps until a released knob is back at the centre.
    void Settle() {
        // The limit of 2000 frames keeps a knob that never comes home from hanging the test; the
        // check below then fails instead.
        for (int i = 0; i < 2000 && stick->returnToStartPos; ++i) Step();
        ASSERT_FALSE(stick->returnToStartPos);
    }
    UIJoystick* stick = nullptr;
};

// Compares x and y separately, so a failure shows which of the two is off.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(Stick, APressSendsAUnitDirectionOrZeroOnTheCentre) {
    struct Case {
        const char* what;
        glm::vec2 offset;
        glm::vec2 sent;
    };
    // The direction is the offset divided by its length: (30, -40) is 50 long and gives (0.6,
    // -0.8), and a push of only 3 still gives a full 1. The exact centre has no direction and must
    // give zero.
    const Case cases[] = {
        {"exactly on the centre", {0, 0}, {0, 0}},
        {"a short push right", {3, 0}, {1, 0}},
        {"a 3-4-5 push", {30, -40}, {0.6f, -0.8f}},
        {"at the ring's edge", {-99, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        Clear();
        Finger(TouchPhase::Began, kRingCentre + c.offset);
        ASSERT_FALSE(directions.empty()) << c.what;
        ExpectNear(directions.front(), c.sent, c.what);
        Finger(TouchPhase::Ended, kRingCentre + c.offset);
        // Waits out the glide, whose zero directions would otherwise mix with the next case's
        // press.
        Settle();
    }
}

TEST_F(Stick, DraggingBeyondTheRadiusKeepsTheKnobOnTheCircle) {
    struct Case {
        glm::vec2 to;
        glm::vec2 knob;
    };
    // The centre is (400, 300) and the knob's radius 70. A finger at (700, 700) is off by (300,
    // 400), a length of 500; scaled to 70 that gives (42, 56).
    const Case cases[] = {
        {{600, 300}, {70, 0}},
        {{400, 0}, {0, -70}},
        {{700, 700}, {42, 56}},
        {{420, 300}, {20, 0}},  // inside the circle: where the finger is
    };
    for (const Case& c : cases) {
        Finger(TouchPhase::Began, kRingCentre);
        // Drops the direction sent by the press, leaving just the one from the move.
        Clear();
        Finger(TouchPhase::Moved, c.to);
        ExpectNear(KnobOffset(), c.knob, "knob");
        ASSERT_EQ(directions.size(), 1u);
        ExpectNear(directions.back(), glm::normalize(c.knob), "direction");
        EXPECT_FALSE(stick->returnToStartPos) << "a drag holds the knob";
        Finger(TouchPhase::Ended, c.to);
        Settle();
    }
}

TEST_F(Stick, AReleasedKnobGlidesHomeSendingZeroEveryFrame) {
    Finger(TouchPhase::Began, kRingCentre);
    Finger(TouchPhase::Moved, kRingCentre + glm::vec2(200, 0));
    ASSERT_NEAR(KnobOffset().x, 70.0f, 1e-3f);
    Clear();
    Finger(TouchPhase::Ended, kRingCentre + glm::vec2(200, 0));
    // Each frame takes 8/60 off the remaining offset: 70 becomes about 60.67, then 52.58. The
    // first frame has already run with the release, so the loop compares before it steps.
    float expected = 70.0f * (1.0f - 8.0f / 60.0f);
    for (int frame = 1; frame <= 30; ++frame) {
        // The tolerance shrinks with the offset, which is below 1 by frame 30; a fixed one would
        // soon hide errors.
        ASSERT_NEAR(KnobOffset().x, expected, expected * 1e-4f) << "frame " << frame;
        EXPECT_EQ(KnobOffset().y, 0.0f);
        ASSERT_EQ(directions.size(), static_cast<size_t>(frame)) << "one zero direction per frame";
        EXPECT_EQ(directions.back(), glm::vec2(0.0f));
        expected *= 1.0f - 8.0f / 60.0f;
        Step();
    }
    // The glide ends once the offset has no length left, and then the stick is silent.
    Settle();
    EXPECT_EQ(glm::length(KnobOffset()), 0.0f);
    Clear();
    Step(10);
    EXPECT_TRUE(directions.empty());
}

TEST_F(Stick, ANewDragDuringTheGlideTakesTheKnobBack) {
    Finger(TouchPhase::Began, kRingCentre);
    Finger(TouchPhase::Moved, kRingCentre + glm::vec2(200, 0));
    Finger(TouchPhase::Ended, kRingCentre + glm::vec2(200, 0));
    ASSERT_TRUE(stick->returnToStartPos);
    // A second finger id stands for a new touch while the knob is still on its way home.
    Finger(TouchPhase::Began, kRingCentre, 2);
    Finger(TouchPhase::Moved, kRingCentre + glm::vec2(0, 50), 2);
    Clear();
    // If the glide were still running, five frames would pull the knob off the finger and send
    // zeros.
    Step(5);
    ExpectNear(KnobOffset(), {0, 50}, "the knob stays under the finger");
    EXPECT_TRUE(directions.empty()) << "no zero direction while held";
}

TEST_F(Stick, TheGrabLockIgnoresPressDragAndRelease) {
    Finger(TouchPhase::Began, kRingCentre);
    Finger(TouchPhase::Moved, kRingCentre + glm::vec2(0, 30));
    // Set in the middle of a drag, with the knob 30 above the centre. From here on the first
    // finger's move and release and a second finger's press must all go unnoticed.
    stick->Stop_JoyStick_During_Grab = true;
    Clear();
    Finger(TouchPhase::Moved, kRingCentre + glm::vec2(-200, 0));
    Finger(TouchPhase::Ended, kRingCentre + glm::vec2(-200, 0));
    Finger(TouchPhase::Began, kRingCentre + glm::vec2(50, 0), 2);
    Step(5);
    ExpectNear(KnobOffset(), {0, 30}, "the knob stays where the grab froze it");
    EXPECT_FALSE(stick->returnToStartPos);
    EXPECT_TRUE(directions.empty());
}

// Leaves out the hub, so the stick has run its first frame without one.
class StickWithoutHub : public controlstest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        MakeStick();
        Step();
    }
};

TEST_F(StickWithoutHub, TheKnobMovesSilentlyUntilAHubAppears) {
    Finger(TouchPhase::Began, kRingCentre + glm::vec2(40, 0));
    ExpectNear(KnobOffset(), {40, 0}, "knob");
    Finger(TouchPhase::Ended, kRingCentre + glm::vec2(40, 0));
    Step(3);
    EXPECT_TRUE(directions.empty());
    MakeHub();
    // One frame lets the stick find the new hub. The list is cleared after it, because the knob
    // may still be gliding and sending zeros.
    Step();
    Clear();
    Finger(TouchPhase::Began, kRingCentre + glm::vec2(0, 40), 2);
    ASSERT_FALSE(directions.empty());
    ExpectNear(directions.front(), {0, 1}, "direction");
}

}  // namespace
