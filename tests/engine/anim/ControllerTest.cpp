/*
 * Checks how controller JSON becomes an AnimController: the written forms of parameters, states
 * and transitions, the errors for bad input, and controllers that override the clips of a base.
 * The fixture first registers the animation types and supplies a clip, since states refer to clips
 * by asset key and a bad reference is reported when the controller is made. Names are looked up as
 * indices into the controller's lists, and the default state is stored as an index too. Any-state
 * transitions have a list of their own, while the others are kept with the state they leave.
 */
#include <gtest/gtest.h>

#include "AnimKit.h"
#include "engine/anim/AnimControllerParser.h"
#include "engine/anim/AnimTypes.h"
#include "engine/core/ContentError.h"

using engine::AnimController;

namespace {

class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAnimTypes();
        // States refer to this clip as "@test/still.clip". It doesn't loop, which lets a state's
        // own loop setting be told apart from the clip's.
        animkit::PutClip("still", R"({"length": 1})");
    }
};

TEST_F(Controller, ReadsParametersStatesAndTransitionsInTheirForms) {
    // A parameter is either a bare kind name or an object with a default. A condition is either a
    // bare name, meaning the trigger or bool is set, or a list: name and bool, or name, comparison
    // and number.
    const auto c = animkit::MakeController(R"({
      "parameters": {"Punch": "trigger", "Run": "bool", "Speed": {"type": "float", "default": 0.5},
                     "Level": {"type": "int", "default": 2}, "Guard": {"type": "bool", "default": true}},
      "defaultState": "B",
      "states": {"A": {"clip": "@test/still.clip", "speed": 2, "loop": true}, "B": {}},
      "transitions": [
        {"from": "any", "to": "A", "conditions": ["Punch", ["Run", false], ["Speed", "greater", 0.1], ["Level", "notEqual", 3]],
         "duration": 0.2, "canTransitionToSelf": true},
        {"from": "A", "to": "B", "exitTime": 0.75}
      ]})");
    const AnimController::Parameter& speed = c->parameters[c->FindParameter("Speed")];
    EXPECT_EQ(speed.kind, AnimController::ParameterKind::Float);
    EXPECT_EQ(speed.defaultFloat, 0.5f);
    EXPECT_EQ(c->parameters[c->FindParameter("Level")].defaultInt, 2);
    EXPECT_TRUE(c->parameters[c->FindParameter("Guard")].defaultBool);
    EXPECT_EQ(c->states[c->defaultState].name, "B");
    const AnimController::State& a = c->states[c->FindState("A")];
    EXPECT_EQ(a.clip->key, "test/still.clip");
    EXPECT_EQ(a.speed, 2.0f);
    EXPECT_TRUE(a.loop);  // overrides the clip
    // B has no clip, so its length falls back to 1, which gives exit times on such a state
    // something to be measured against.
    EXPECT_EQ(c->states[c->FindState("B")].length(), 1.0f);

    ASSERT_EQ(c->anyStateTransitions.size(), 1u);
    const AnimController::Transition& any = c->anyStateTransitions[0];
    // Guards the indexing of the four conditions below, which are expected in file order.
    ASSERT_EQ(any.conditions.size(), 4u);
    EXPECT_EQ(any.conditions[0].test, AnimController::Test::IsTrue);
    EXPECT_EQ(any.conditions[1].test, AnimController::Test::IsFalse);
    EXPECT_EQ(any.conditions[2].test, AnimController::Test::Greater);
    // Where the comparison value is kept depends on the parameter's kind: number for the float
    // Speed, integer for the int Level.
    EXPECT_EQ(any.conditions[2].number, 0.1f);
    EXPECT_EQ(any.conditions[3].integer, 3);
    EXPECT_TRUE(any.canTransitionToSelf);
    EXPECT_EQ(any.duration, 0.2f);
    ASSERT_EQ(a.transitions.size(), 1u);
    EXPECT_TRUE(a.transitions[0].hasExitTime);
    EXPECT_EQ(a.transitions[0].exitTime, 0.75f);
}


TEST_F(Controller, BadFilesNameTheJsonPathAndReason) {
    // Left open after the states on purpose: withTransition appends one transition and closes the
    // list and the object. It declares one parameter of each kind, so a row can pair a condition
    // with the wrong kind and fail for that reason alone.
    const std::string head = R"({"parameters": {"Go": "trigger", "Run": "bool", "Speed": "float", "Level": "int"},
                                  "defaultState": "A", "states": {"A": {}, "B": {}}, )";
    auto withTransition = [&](const std::string& t) { return head + R"("transitions": [)" + t + "]}"; };
    // Each row holds the JSON, the exact path and a fragment of the reason. The path goes as deep
    // as the fault: a wrong comparison word is at conditions/0/1 and its number at conditions/0/2,
    // but a kind mismatch is reported for the whole condition. The default 4294967296 is 2^32,
    // which doesn't fit a 32-bit int. A clip that can't be found is reported at the state that
    // names it, with the clip's file in the reason.
    const std::string cases[][3] = {
        {R"({"defaultState": "A"})", "/states", "missing"},
        {R"({"defaultState": "Z", "states": {"A": {}}})", "/defaultState", "unknown state 'Z'"},
        {R"({"defaultState": "A", "states": {"A": {}, "any": {}}})", "/states/any", "any-state"},
        {R"({"defaultState": "A", "states": {"A": {"clip": "test/still.clip"}}})", "/states/A/clip", "asset reference"},
        {R"({"defaultState": "A", "states": {"A": {"clip": "@anim/no_such.clip"}}})", "/states/A/clip", "no_such.clip.json"},
        {R"({"defaultState": "A", "states": {"A": {"speed": -1}}})", "/states/A/speed", "must not be negative"},
        {R"({"defaultState": "A", "states": {"A": {"sped": 1}}})", "/states/A/sped", "unknown key"},
        {R"({"parameters": {"X": "string"}, "defaultState": "A", "states": {"A": {}}})", "/parameters/X", "expected \"trigger\""},
        {R"({"parameters": {"X": {"type": "int", "default": 1.5}}, "defaultState": "A", "states": {"A": {}}})",
         "/parameters/X/default", "expected an integer"},
        {R"({"parameters": {"X": {"type": "int", "default": 4294967296}}, "defaultState": "A", "states": {"A": {}}})",
         "/parameters/X/default", "too large"},
        {withTransition(R"({"from": "A", "to": "Q", "conditions": ["Go"]})"), "/transitions/0/to", "unknown state 'Q'"},
        {withTransition(R"({"from": "Q", "to": "B", "conditions": ["Go"]})"), "/transitions/0/from", "unknown state 'Q'"},
        {withTransition(R"({"from": "A", "to": "B", "conditions": ["Jump"]})"), "/transitions/0/conditions/0", "unknown parameter 'Jump'"},
        {withTransition(R"({"from": "A", "to": "B", "conditions": [["Jump", true]]})"), "/transitions/0/conditions/0/0", "unknown parameter"},
        {withTransition(R"({"from": "A", "to": "B", "conditions": ["Speed"]})"), "/transitions/0/conditions/0", "not a trigger or bool"},
        {withTransition(R"({"from": "A", "to": "B", "conditions": [["Go", true]]})"), "/transitions/0/conditions/0", "not a bool"},
        {withTransition(R"({"from": "A", "to": "B", "conditions": [["Run", "greater", 1]]})"), "/transitions/0/conditions/0", "not a float or int"},
        {withTransition(R"({"from": "A", "to": "B", "conditions": [["Speed", ">", 1]]})"), "/transitions/0/conditions/0/1", "expected \"greater\""},
        {withTransition(R"({"from": "A", "to": "B", "conditions": [["Level", "equals", 1.5]]})"), "/transitions/0/conditions/0/2", "expected an integer"},
        {withTransition(R"({"from": "A", "to": "B", "conditions": [["Speed", "less", 1, 2]]})"), "/transitions/0/conditions/0", "expected \"Name\""},
        {withTransition(R"({"from": "A", "to": "B"})"), "/transitions/0", "needs conditions or an exitTime"},
        {withTransition(R"({"from": "any", "to": "B", "exitTime": 1})"), "/transitions/0/exitTime", "no exit time"},
        {withTransition(R"({"from": "any", "to": "B"})"), "/transitions/0", "needs conditions"},
        {withTransition(R"({"from": "A", "to": "B", "conditions": ["Go"], "canTransitionToSelf": true})"),
         "/transitions/0/canTransitionToSelf", "only any-state"},
        {withTransition(R"({"from": "A", "to": "B", "exitTime": 1, "duration": -0.1})"), "/transitions/0/duration", "must not be negative"},
        {withTransition(R"({"from": "A", "to": "B", "exitTime": 1, "blend": 0.1})"), "/transitions/0/blend", "unknown key"},
        {R"({"base": "@anim/no_such.controller", "clips": {}})", "/base", "did not load"},
        {R"({"base": "@anim/player.controller", "clips": {"Nope": "@anim/player_idle.clip"}})", "/clips/Nope", "no state 'Nope'"},
        {R"({"base": "@anim/player.controller", "clips": {}, "states": {}})", "/states", "unknown key"},
    };
    for (const auto& c : cases) {
        try {
            animkit::MakeController(c[0]);
            // Reached only when bad input was accepted; the failure is recorded and the other rows
            // still run.
            ADD_FAILURE() << "accepted " << c[0];
        } catch (const engine::ContentError& e) {
            // Holds for the rows with a missing clip or base as well: the error names the
            // controller that made the reference, not the file that couldn't be loaded.
            EXPECT_EQ(e.file(), "test.controller.json");
            EXPECT_EQ(e.path(), c[1]) << c[0];
            EXPECT_NE(e.reason().find(c[2]), std::string::npos) << e.what();
        }
    }
}

TEST_F(Controller, ShippedControllersLoadWithTheirClips) {
    const auto showroom = engine::Assets::Load<AnimController>("anim/showroom.controller");
    EXPECT_EQ(showroom->key, "anim/showroom.controller");
    for (const char* state : {"Idle", "Jab", "Walk", "Run"}) {
        const int i = showroom->FindState(state);
        // FindState signals an unknown name with a negative index, so this has to stop the test
        // before the index is used.
        ASSERT_GE(i, 0) << state;
        EXPECT_NE(showroom->states[i].clip, nullptr) << state;
    }
}

TEST_F(Controller, AnOverridePlaysItsBaseWithOnlyTheNamedClipsSwapped) {
    const auto base = engine::Assets::Load<AnimController>("anim/player.controller");
    const auto gun = engine::Assets::Load<AnimController>("anim/player_gun.controller");
    // The loop below walks both lists with one index, so a shorter list in the override would be
    // read out of bounds. It also relies on both keeping their states in the same order.
    ASSERT_EQ(gun->states.size(), base->states.size());
    EXPECT_EQ(gun->parameters.size(), base->parameters.size());
    EXPECT_EQ(gun->anyStateTransitions.size(), base->anyStateTransitions.size());
    for (size_t i = 0; i < base->states.size(); ++i) {
        const std::string& name = base->states[i].name;
        const bool swapped = name == "Idle" || name == "GunShot";
        // Compares clip pointers in both directions: Idle and GunShot must differ from the base,
        // and a state outside that pair must share the base's very clip object. A swap too many
        // fails just like a swap too few.
        EXPECT_EQ(gun->states[i].clip != base->states[i].clip, swapped) << name;
        // Swapping a clip must leave the state's own transitions in place, so their number is
        // compared for swapped states too.
        EXPECT_EQ(gun->states[i].transitions.size(), base->states[i].transitions.size()) << name;
    }
}

}  // namespace
