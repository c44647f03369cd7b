/*
 * Tests how a JSON bindings file turns keys, mouse buttons and mouse movement into named actions,
 * a direction and axes. Most tests call Bind with the sample below, inject device events, then
 * call Frame, which is when the events take effect. Results are read by polling Input and from the
 * fixture's lists of raised actions and directions. The parser is tested apart from this, by the
 * file, path and reason of its errors.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"

using engine::ActionState;
using engine::Input;
using inputtest::InputFixture;
using inputtest::RaisedAction;

namespace {

// Punch and up have two keys each, so the tests can check that either works and that they share
// one state. A and D serve both the direction and the Horizontal axis.
constexpr const char* kBindings = R"({
  "deadZone": 0.25,
  "actions": {
    "Punch": {"keys": ["J", "Return"]},
    "Jump": {"keys": ["Space"]},
    "Aim": {"mouse": ["right"]}
  },
  "direction": {
    "up": {"keys": ["W", "Up"]}, "down": {"keys": ["S"]},
    "left": {"keys": ["A"]}, "right": {"keys": ["D"]}
  },
  "axes": {
    "Horizontal": {"positive": ["D"], "negative": ["A"]},
    "Mouse Y": {"mouse": "y", "sensitivity": 0.5}
  }
})";

using Bindings = InputFixture;

// Reads the real configuration, not the sample, so dropping or renaming one of these actions or
// axes there fails here.
TEST_F(Bindings, ShippedFileLoadsAndNamesTheFightersActions) {
    const auto b = engine::InputBindings::Load(engine::Content::Path("config/bindings.json"));
    for (const char* action : {"Punch", "Kick", "Jump", "Run", "Defend", "Fire", "Pause", "Aim"}) {
        EXPECT_NE(b->FindAction(action), nullptr) << action;
    }
    for (const char* axis : {"Horizontal", "Vertical", "Mouse Y"}) EXPECT_NE(b->FindAxis(axis), nullptr) << axis;
}

TEST_F(Bindings, BadFilesNameFilePathAndReason) {
    struct Case {
        const char* json;
        const char* path;
        const char* reason;
    };
    // Each text has one mistake. The path leads to the exact entry, down to the array index, and
    // is empty when the document itself has the wrong type.
    const Case cases[] = {
        {R"({"actions": {"Punch": {"keys": ["Jx"]}}})", "/actions/Punch/keys/0", "unknown key 'Jx'"},
        {R"({"actions": {"Punch": {"gamepad": ["leftx"]}}})", "/actions/Punch/gamepad/0", "unknown gamepad button or trigger 'leftx'"},
        {R"({"actions": {"Punch": {"key": ["J"]}}})", "/actions/Punch/key", "unknown key"},
        {R"({"actions": ["Punch"]})", "/actions", "expected an object of actions by name"},
        {R"({"direction": {"stick": "middle"}})", "/direction/stick", "expected \"left\" or \"right\""},
        {R"({"direction": {"up": {"gamepad": ["up"]}}})", "/direction/up/gamepad/0", "unknown gamepad button 'up'"},
        {R"({"axes": {"Mouse Y": {"mouse": "z"}}})", "/axes/Mouse Y/mouse", "expected \"x\" or \"y\""},
        {R"({"deadZone": 1.5})", "/deadZone", "expected a number from 0 to 0.95"},
        {R"({"axis": {}})", "/axis", "unknown key"},
        {R"([])", "", "expected an object"},
    };
    for (const Case& c : cases) {
        try {
            // The second argument is just the name to report; the JSON is already parsed and no
            // file is opened.
            engine::InputBindings::Parse(engine::Json::parse(c.json), "bindings.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "bindings.json") << c.json;
            EXPECT_EQ(e.path(), c.path) << c.json;
            // Compared whole, so rewording an error message means changing this table too.
            EXPECT_EQ(e.reason(), c.reason) << c.json;
        }
    }
}

TEST_F(Bindings, MissingFileIsAContentError) {
    EXPECT_THROW(engine::InputBindings::Load("/nonexistent/bindings.json"), engine::ContentError);
}

// Follows one press through its life: Down is true for the first frame only, the held state lasts
// until release, and Up marks the frame of the release. Pressing "j" and releasing "J" also shows
// that key names ignore case.
TEST_F(Bindings, KeysPressAndReleaseActions) {
    Bind(kBindings);
    Key("j", true);
    Frame();
    EXPECT_EQ(actions, (std::vector<RaisedAction>{{"Punch", ActionState::Press}}));
    EXPECT_TRUE(Input::GetButton("Punch"));
    EXPECT_TRUE(Input::GetButtonDown("Punch"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Punch"));
    EXPECT_FALSE(Input::GetButtonDown("Punch"));
    Key("J", false);
    Frame();
    EXPECT_EQ(actions, (std::vector<RaisedAction>{{"Punch", ActionState::Press}, {"Punch", ActionState::Release}}));
    EXPECT_TRUE(Input::GetButtonUp("Punch"));
    EXPECT_FALSE(Input::GetButton("Punch"));
}

TEST_F(Bindings, AnActionWithTwoKeysIsReleasedWhenTheLastComesUp) {
    Bind(kBindings);
    Key("J", true);
    Frame();
    Key("Return", true);
    Frame();
    Key("J", false);
    Frame();
    // Return went down and J came up in the meantime, yet there is still one Press and no Release,
    // because the action is held while either key is.
    EXPECT_EQ(actions, (std::vector<RaisedAction>{{"Punch", ActionState::Press}}));
    Key("Return", false);
    Frame();
    EXPECT_EQ(actions.back(), (RaisedAction{"Punch", ActionState::Release}));
    EXPECT_EQ(actions.size(), 2u);
}

// Both events arrive before a single frame. The release is kept back for the following frame, so
// that a very quick tap is not lost to code that polls once per frame.
TEST_F(Bindings, APressAndReleaseInOneFrameAreSeenInTwo) {
    Bind(kBindings);
    Key("Space", true);
    Key("Space", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_EQ(actions, (std::vector<RaisedAction>{{"Jump", ActionState::Press}, {"Jump", ActionState::Release}}));
}

TEST_F(Bindings, MouseButtonsBindActions) {
    Bind(kBindings);
    // Button 1 is the one the bindings file calls "right".
    Input::InjectMouseButton(1, true);
    Frame();
    EXPECT_TRUE(Input::GetButton("Aim"));
    Input::InjectMouseButton(1, false);
    Frame();
    EXPECT_FALSE(Input::GetButton("Aim"));
}

TEST_F(Bindings, KeysGiveUnitDirectionsAndDiagonalsAreNormalised) {
    // The length of each part of a unit diagonal: W and D give (1, 1), which divided by its length
    // of about 1.414 is (0.707, 0.707).
    const float d = std::sqrt(0.5f);
    struct Case {
        std::vector<const char*> keys;
        glm::vec2 expected;
    };
    // Opposite keys cancel before the length is set, so W, S and D together give a full (1, 0) and
    // A with D gives zero, with no division by a zero length.
    const Case cases[] = {
        {{"W"}, {0, 1}}, {{"Up"}, {0, 1}}, {{"S"}, {0, -1}}, {{"A"}, {-1, 0}}, {{"D"}, {1, 0}},
        {{"W", "D"}, {d, d}}, {{"S", "A"}, {-d, -d}}, {{"A", "D"}, {0, 0}}, {{"W", "S", "D"}, {1, 0}},
    };
    Bind(kBindings);
    for (const Case& c : cases) {
        for (const char* k : c.keys) Key(k, true);
        Frame();
        EXPECT_NEAR(Input::direction().x, c.expected.x, 1e-6f) << c.keys.size() << c.keys[0];
        EXPECT_NEAR(Input::direction().y, c.expected.y, 1e-6f) << c.keys.size() << c.keys[0];
        // All keys come up again so that the next case starts from rest; a key left down would add
        // to its direction.
        for (const char* k : c.keys) Key(k, false);
        Frame();
        EXPECT_EQ(Input::direction(), glm::vec2(0.0f));
    }
}

// Five frames raise three directions. The second and last frames change nothing, and W and D
// released together count as one change straight to zero.
TEST_F(Bindings, DirectionIsRaisedOnlyWhenItChanges) {
    Bind(kBindings);
    Key("W", true);
    Frame();
    Frame();
    Key("D", true);
    Frame();
    Key("W", false);
    Key("D", false);
    Frame();
    Frame();
    // Fatal, because the lines below index the list.
    ASSERT_EQ(directions.size(), 3u);
    EXPECT_EQ(directions[0], glm::vec2(0, 1));
    EXPECT_NEAR(directions[1].x, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(directions[2], glm::vec2(0, 0));
}

TEST_F(Bindings, AxesReadKeysAndMouseMovement) {
    Bind(kBindings);
    // The first position has nothing to be compared with, so it only sets the starting point;
    // otherwise the axis would jump by 100 units.
    Input::InjectMouseMove({100, 100});
    Key("A", true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f) << "the first position is no movement";
    Input::InjectMouseMove({110, 130});
    Frame();
    // The pointer moved 30 down in y, times the sensitivity of 0.5. The next frame has no movement
    // and reads 0, as the axis gives the change per frame and not a position.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 15.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
}

TEST_F(Bindings, UnknownNamesReadNothingAndLogOnce) {
    Bind(kBindings);
    EXPECT_FALSE(Input::GetButton("Fly"));
    EXPECT_FALSE(Input::GetButton("Fly"));
    EXPECT_EQ(Input::GetAxis("Roll"), 0.0f);
    EXPECT_FALSE(Input::GetKey("not a key"));
    // Fly was asked for twice above but may be logged once, so code that polls a wrong name each
    // frame does not flood the log.
    EXPECT_EQ(std::count_if(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                            [](const std::string& l) { return l.find("'Fly'") != std::string::npos; }),
              1);
    EXPECT_TRUE(engine::Log::Contains("INPUT: no axis named 'Roll'"));
    EXPECT_TRUE(engine::Log::Contains("INPUT: no key named 'not a key'"));
    EXPECT_FALSE(Input::InjectKey("not a key", true));
}

// Scripted input is queued like device events: nothing is raised until Frame. Bind is not called
// in this test, and the action is sent by name without a key.
TEST_F(Bindings, ScriptedActionsAndDirectionsAreRaisedAtTheNextFrame) {
    Input::SendAction("Kick", ActionState::Press);
    Input::SendDirection({0.0f, -1.0f});
    EXPECT_TRUE(actions.empty());
    Frame();
    EXPECT_EQ(actions, (std::vector<RaisedAction>{{"Kick", ActionState::Press}}));
    EXPECT_EQ(directions, (std::vector<glm::vec2>{{0.0f, -1.0f}}));
}

}  // namespace
