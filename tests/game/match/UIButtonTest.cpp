/*
 * Tests that an on-screen button sends one action when pressed and another when released, and that
 * the guard flag follows the Defend button. The fixture lays five buttons on a canvas, and the
 * cases tap them with injected fingers and compare the recorded actions. Nothing is sent before an
 * input hub exists, and a new hub needs a frame before the buttons use it.
 */
#include "ControlsFixture.h"
#include "game/match/UIButton.h"

using controlstest::RaisedAction;
using engine::TouchPhase;
using Actions = std::vector<RaisedAction>;

namespace {

constexpr auto PRESS = BUTTONSTATE::PRESS;
constexpr auto RELEASE = BUTTONSTATE::RELEASE;

class Buttons : public controlstest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        Build(R"({
          "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
          "children": [)" +
              Button("Punch", 1600, 300, "Punch", "Punch") + "," + Button("Defend", 1800, 300, "Defend", "Defend") + "," +
              Button("UpOnly", 1600, 600, "", "Kick") + "," + Button("DownOnly", 1800, 600, "GrabCombo", "") + "," +
              Button("Switch", 1400, 600, "Run", "Jump") + "]}");
    }
    // Builds the JSON for one button of 150 by 150. Both anchors sit at the canvas origin, so x
    // and y are also the screen point at which the cases put the finger. An empty action string
    // leaves that edge of the press silent.
    static std::string Button(const char* name, int x, int y, const char* down, const char* up) {
        return std::string(R"({"name": ")") + name + R"(", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [)" +
               std::to_string(x) + "," + std::to_string(y) + R"(], "sizeDelta": [150, 150]}},
            {"type": "Image"}, {"type": "UIButton", "fields": {"actionDown": ")" + down + R"(", "actionUp": ")" + up +
               R"("}}]})";
    }
};

TEST_F(Buttons, PressAndReleaseSendTheirOwnActionsAndDefendIsHeldBetween) {
    MakeHub();
    Step();
    // Press and release are listed apart because either may be empty. The flag is expected only
    // while Defend is down, and to be false after each release.
    struct Case {
        const char* what;
        glm::vec2 at;
        Actions onPress;
        bool defendWhilePressed;
        Actions onRelease;
    };
    const Case cases[] = {
        {"punch", {1600, 300}, {{"Punch", PRESS}}, false, {{"Punch", RELEASE}}},
        {"defend", {1800, 300}, {{"Defend", PRESS}}, true, {{"Defend", RELEASE}}},
        {"empty press", {1600, 600}, {}, false, {{"Kick", RELEASE}}},
        {"empty release", {1800, 600}, {{"GrabCombo", PRESS}}, false, {}},
        {"different actions", {1400, 600}, {{"Run", PRESS}}, false, {{"Jump", RELEASE}}},
    };
    for (const Case& c : cases) {
        Clear();
        Finger(TouchPhase::Began, c.at);
        EXPECT_EQ(actions, c.onPress) << c.what;
        EXPECT_EQ(InputManager::defendKeyDown, c.defendWhilePressed) << c.what;
        // Cleared between press and release, so that each list holds the actions of one edge
        // alone.
        Clear();
        Finger(TouchPhase::Ended, c.at);
        EXPECT_EQ(actions, c.onRelease) << c.what;
        EXPECT_FALSE(InputManager::defendKeyDown) << c.what;
    }
}

TEST_F(Buttons, OtherActionsLeaveAHeldDefendAlone) {
    MakeHub();
    Step();
    Finger(TouchPhase::Began, {1800, 300}, 1);
    // Finger 1 keeps holding Defend while finger 2 taps Punch, Switch and DownOnly. Neither their
    // presses nor their releases may drop the guard; only lifting finger 1 does.
    for (glm::vec2 other : {glm::vec2(1600, 300), glm::vec2(1400, 600), glm::vec2(1800, 600)}) {
        Finger(TouchPhase::Began, other, 2);
        Finger(TouchPhase::Ended, other, 2);
        EXPECT_TRUE(InputManager::defendKeyDown) << other.x << "," << other.y;
    }
    Finger(TouchPhase::Ended, {1800, 300}, 1);
    EXPECT_FALSE(InputManager::defendKeyDown);
}

TEST_F(Buttons, WithoutAHubNothingIsSentUntilOneAppears) {
    Step();
    Finger(TouchPhase::Began, {1800, 300});
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(InputManager::defendKeyDown);
    // The finger is lifted before the hub is made, so the later press is a new one and not the old
    // one sent late.
    Finger(TouchPhase::Ended, {1800, 300});
    MakeHub();
    Step();
    Finger(TouchPhase::Began, {1800, 300});
    EXPECT_EQ(actions, (Actions{{"Defend", PRESS}}));
}

TEST_F(Buttons, DefendIsHeldEvenWithNobodyListening) {
    MakeHub();
    Step();
    // Removes the fixture's own listener. The flag must still be set, so it does not depend on
    // anyone receiving the action.
    InputManager::onInputEvent.Unsubscribe(this);
    Finger(TouchPhase::Began, {1800, 300});
    EXPECT_TRUE(InputManager::defendKeyDown);
    Finger(TouchPhase::Ended, {1800, 300});
    EXPECT_FALSE(InputManager::defendKeyDown);
}

}  // namespace
