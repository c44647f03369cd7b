/*
 * Sends vectors through a built InputManager's touch-stick handler and reads back what it raises:
 * directions gather in the fixture's list, the double-tap flag in a local subscriber. A second
 * case builds the hub with another input type saved and checks it after one frame.
 */
#include "ControlsFixture.h"

namespace {

using Hub = controlstest::ControlsFixture;

TEST_F(Hub, StickVectorsArriveAsUnitDirectionsOrZero) {
    InputManager& hub = *MakeHub().GetComponent<InputManager>();
    struct Case {
        glm::vec2 in;
        glm::vec2 out;
    };
    // {3, 4} has length 5, so it arrives as {0.6, 0.8}. The two tiny inputs bracket the cutoff:
    // 0.00002 still counts, 0.000009 does not.
    const Case cases[] = {
        {{3, 4}, {0.6f, 0.8f}},
        {{-0.2f, 0}, {-1, 0}},
        {{0.00002f, 0}, {1, 0}},
        {{0.000009f, 0}, {0, 0}},  // below the hub's smallest direction
        {{0, 0}, {0, 0}},
    };
    bool doubleTap = true;
    InputManager::onDirectionInputEvent.Subscribe(&doubleTap, [&](glm::vec2, bool d) { doubleTap = d; });
    for (const Case& c : cases) {
        Clear();
        hub.OnTouchScreenJoystickEvent(c.in);
        ASSERT_EQ(directions.size(), 1u);
        EXPECT_NEAR(directions[0].x, c.out.x, 1e-6f) << c.in.x;
        EXPECT_NEAR(directions[0].y, c.out.y, 1e-6f) << c.in.x;
        EXPECT_FALSE(doubleTap) << "the touch path never double-taps";
    }
    // The event is static and the lambda writes to a local, so the subscription has to end with
    // the test.
    InputManager::onDirectionInputEvent.Unsubscribe(&doubleTap);
}

TEST_F(Hub, StartsOnTheTouchScreen) {
    InputManager& hub = *Build(R"({"name": "InputManager", "components": [{"type": "InputManager", "fields": {"inputType": "KEYBOARD"}}]})")
                             .GetComponent<InputManager>();
    Step();
    EXPECT_EQ(hub.inputType, INPUTTYPE::TOUCHSCREEN);
}

}  // namespace
