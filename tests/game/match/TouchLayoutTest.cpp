// The on-screen controls' layout editor in the shipped level, opened from the pause
// panel's controls page and driven by the mouse and by fingers: a control dragged and
// resized there is where it was put after a restart, a pinch resizes, no control fires
// while editing, and a layout file with mistakes keeps the shipped place only where it is
// wrong, saying on which line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/ChildPath.h"
#include "tests/support/RestartableGame.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

// Each case begins with a started game and a loaded level, and may call Restart to start again on
// the same config. The counter goes up for each input action raised, which shows whether a control
// fired.
class TouchLayoutTest : public RestartableGame {
protected:
    TouchLayoutTest() : RestartableGame("touch-layout") {}
    void SetUp() override { Restart(); }
    void TearDown() override {
        // The handler captures this fixture, so it has to be removed before the fixture goes away.
        engine::Input::onAction.Unsubscribe(this);
        RestartableGame::TearDown();
    }
    void Restart() {
        Start();
        LoadLevel();
        engine::Input::onAction.Subscribe(this, [this](const std::string&, engine::ActionState) { ++actions; });
    }
    // Takes the player's route: Return, Escape, the pause panel's Controls, then the layout button
    // on the controls page. The two final checks make sure the cases start with the editor open
    // and the pause panel out of the way.
    void OpenEditor() {
        Tap("Return");
        Tap("Escape");
        GameObject* pause = GameObject::Find("PausePanel");
        ASSERT_NE(pause, nullptr);
        Click(*FindChildPath(*pause, "Card/Controls"));
        Click(*FindChildPath(*GameObject::Find("ControlsPage"), "Window/Card/EditTouchLayout"));
        ASSERT_TRUE(Editor().activeInHierarchy());
        ASSERT_FALSE(pause->activeInHierarchy()) << "the pause panel makes way for the controls";
    }
    // Touch, Editor and Control search again at every call, so after a Restart they give the new
    // game's objects. References taken before it must not be used any more.
    GameObject& Touch() { return *GameObject::Find("TouchControls"); }
    GameObject& Editor() { return *FindChildPath(Touch(), "LayoutEditor"); }
    RectTransform& Control(const char* path) { return *FindChildPath(Touch(), path)->GetComponent<RectTransform>(); }

    int actions = 0;
};

TEST_F(TouchLayoutTest, AControlMovedAndResizedInTheEditorIsWhereItWasPutAfterARestart) {
    OpenEditor();
    RectTransform& punch = Control("Fight_Controls/Punch");
    const glm::vec2 shipped = punch.anchoredPosition();
    const glm::vec2 centre = punch.worldRect().center();
    // Opening the editor already used keys and clicks, so counting starts again just before the
    // drag.
    actions = 0;
    // The drag is 170 long. Below, only a move of more than 100 is asked for; the exact place is
    // compared after the restart.
    Drag(centre, {-150, 80});
    EXPECT_EQ(actions, 0) << "no control fires while the layout is edited";
    const glm::vec2 moved = punch.anchoredPosition();
    EXPECT_GT(glm::distance(moved, shipped), 100.0f);

    // The corner handle now sits on the picked control's top-right corner.
    RectTransform& handle = *FindChildPath(Editor(), "Handle")->GetComponent<RectTransform>();
    ASSERT_TRUE(handle.gameObject().activeInHierarchy());
    const glm::vec2 corner = handle.worldRect().center();
    EXPECT_LT(glm::distance(corner, punch.worldRect().max()), 2.0f);
    // Pulls the handle 40 away from the control's centre along the line through its corner, so
    // that the drag makes the control larger.
    const glm::vec2 outwards = glm::normalize(corner - punch.worldRect().center()) * 40.0f;
    Drag(corner, outwards);
    const float scale = punch.transform().localScale().x;
    EXPECT_GT(scale, 1.1f);

    Click(*FindChildPath(Editor(), "Done"));
    EXPECT_FALSE(Editor().activeInHierarchy());
    EXPECT_TRUE(GameObject::Find("PausePanel")) << "done goes back to the pause panel";
    // Done has written the file, with the control listed under its path below TouchControls.
    EXPECT_NE(config.Read("touch_layout.json").find("\"Fight_Controls/Punch\""), std::string::npos);

    Restart();
    // Looked up anew, because the earlier reference belongs to the game before the restart. Place
    // and scale are compared with a small tolerance, as they have been through the text file.
    RectTransform& again = Control("Fight_Controls/Punch");
    EXPECT_LT(glm::distance(again.anchoredPosition(), moved), 0.1f);
    EXPECT_NEAR(again.transform().localScale().x, scale, 0.01f);
}

TEST_F(TouchLayoutTest, TwoFingersPinchingResizeAndResetPutsEverythingBack) {
    OpenEditor();
    RectTransform& kick = Control("Fight_Controls/Kick");
    const glm::vec2 shipped = kick.anchoredPosition();
    const glm::vec2 c = kick.worldRect().center();
    // The fingers land 10 to either side of the centre, 20 apart. The second then moves out to 30,
    // which makes them 40 apart, and 40 / 20 gives the scale of 2. Each phase gets its own frame,
    // so the editor sees the first finger before the second.
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, c + glm::vec2(-10, 0));
    Step();
    engine::Input::InjectTouch(2, engine::TouchPhase::Began, c + glm::vec2(10, 0));
    Step();
    engine::Input::InjectTouch(2, engine::TouchPhase::Moved, c + glm::vec2(30, 0));
    Step();
    // Both fingers lift before the same step, so neither is left alone on the control to drag it.
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, c + glm::vec2(-10, 0));
    engine::Input::InjectTouch(2, engine::TouchPhase::Ended, c + glm::vec2(30, 0));
    Step(2);
    EXPECT_NEAR(kick.transform().localScale().x, 2.0f, 0.01f) << "the fingers moved twice as far apart";
    EXPECT_EQ(kick.anchoredPosition(), shipped) << "a pinch does not move the control";

    Click(*FindChildPath(Editor(), "Reset"));
    EXPECT_EQ(kick.transform().localScale().x, 1.0f);
    // After the reset the file still holds an entry for the kick, beginning with its position.
    EXPECT_NE(config.Read("touch_layout.json").find("\"Fight_Controls/Kick\": {\"position\":"), std::string::npos);
}

TEST_F(TouchLayoutTest, ALayoutFileWithMistakesKeepsTheRestAndReportsTheirLines) {
    // Copied by value from the game that SetUp started, before the faulty file exists, so it stays
    // valid after the restart.
    const glm::vec2 shippedKick = Control("Fight_Controls/Kick").anchoredPosition();
    config.Write("touch_layout.json", R"({
  "Fight_Controls/Punch": {"position": [-500, 400], "scale": 1.5},
  "Fight_Controls/Kick": {"position": [-700, 300], "scale": 9},
  "Fight_Controls/Nothing": {"position": [0, 0], "scale": 1}
})");
    Restart();
    EXPECT_EQ(Control("Fight_Controls/Punch").anchoredPosition(), glm::vec2(-500, 400));
    EXPECT_EQ(Control("Fight_Controls/Punch").transform().localScale().x, 1.5f);
    EXPECT_EQ(Control("Fight_Controls/Kick").anchoredPosition(), shippedKick);
    int reported = 0;
    for (const std::string& line : engine::Log::Lines()) {
        if (line.find("touch_layout.json:3:") != std::string::npos || line.find("touch_layout.json:4:") != std::string::npos) ++reported;
    }
    EXPECT_EQ(reported, 2) << "one line each";
}

}  // namespace
