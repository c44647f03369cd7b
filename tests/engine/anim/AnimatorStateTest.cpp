/*
 * Drives an Animator through small JSON controllers and checks which state it is in, how far its
 * playhead has moved and which clip events reached the probe. Most tests build a controller from
 * text, attach it with Make, set parameters, then advance with Run and read the result. The
 * expected numbers rest on steps of 0.02 s, so n steps move a clip by n * 0.02 / length in
 * normalized time. A parameter change acts on a later step and a step takes at most one
 * transition, so the order of setters and Run calls matters. The last test builds its object from
 * scene JSON and steps the world itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimKit.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/time/Time.h"

using animkit::MakeController;
using animkit::PutClip;
using engine::Animator;
using V = std::vector<std::string>;

namespace {

// Supplies two clips: a one second loop, 50 steps per cycle, and a half second one-shot, 25 steps
// long, whose event at time 0 calls S. The step counts and normalized times in the tests follow
// from these lengths.
class AnimatorStates : public animkit::AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        PutClip("loop", R"({"length": 1, "loop": true})");
        PutClip("jab", R"({"length": 0.5, "events": [{"time": 0, "method": "S"}]})");
    }
};

// Jab can be entered from any state, itself included, so a second firing of Punch would restart it
// and show up in the normalized time. The way back to Idle has no condition and opens when the
// clip has played through.
const char* kPunch = R"({
  "parameters": {"Punch": "trigger"},
  "defaultState": "Idle",
  "states": {"Idle": {"clip": "@test/loop.clip"}, "Jab": {"clip": "@test/jab.clip"}},
  "transitions": [
    {"from": "any", "to": "Jab", "conditions": ["Punch"], "canTransitionToSelf": true},
    {"from": "Jab", "to": "Idle", "exitTime": 1}
  ]})";

TEST_F(AnimatorStates, ATriggerFiresOneTransitionAndIsConsumed) {
    Animator& a = Make(MakeController(kPunch));
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.SetTrigger("Punch");
    // A trigger is a flag, not a counter: if the second call were queued, it would re-enter Jab a
    // step later and the time below would read 0.36 instead of 0.4.
    a.SetTrigger("Punch");
    Run(1);
    EXPECT_EQ(a.currentStateName(), "Jab");
    EXPECT_FALSE(a.GetBool("Punch"));
    Run(10);
    EXPECT_EQ(a.currentStateName(), "Jab");
    EXPECT_NEAR(a.normalizedTime(), 0.4f, 1e-3f);  // entered once, never restarted
    EXPECT_EQ(ProbeOf(a).calls, V{"S"});
    // This makes 26 steps since entry, or 0.52 s, just past the end of the 0.5 s clip.
    Run(16);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorStates, ATriggerStaysSetUntilATransitionUsesIt) {
    const auto controller = MakeController(R"({
      "parameters": {"Punch": "trigger", "Release": "bool"},
      "defaultState": "Block",
      "states": {"Block": {"clip": "@test/loop.clip"}, "Idle": {"clip": "@test/loop.clip"}, "Jab": {"clip": "@test/jab.clip"}},
      "transitions": [
        {"from": "Block", "to": "Idle", "conditions": ["Release"]},
        {"from": "Idle", "to": "Jab", "conditions": ["Punch"]}
      ]})");
    Animator& a = Make(controller);
    a.SetTrigger("Punch");
    Run(5);
    EXPECT_EQ(a.currentStateName(), "Block");
    EXPECT_TRUE(a.GetBool("Punch"));
    a.SetBool("Release", true);
    Run(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    // Release used up the previous step, so the waiting Punch is taken, and cleared, only on this
    // one.
    Run(1);
    EXPECT_EQ(a.currentStateName(), "Jab");
    EXPECT_FALSE(a.GetBool("Punch"));

    Animator& b = Make(controller, "other");
    b.SetTrigger("Punch");
    // b shares the controller but keeps its own parameter values. With Punch withdrawn before the
    // first step, three steps reach Idle and go no further.
    b.ResetTrigger("Punch");
    b.SetBool("Release", true);
    Run(3);
    EXPECT_EQ(b.currentStateName(), "Idle");
}

TEST_F(AnimatorStates, BoolFloatAndIntConditions) {
    Animator& a = Make(MakeController(R"({
      "parameters": {"Run": "bool", "Speed": "float", "Level": "int"},
      "defaultState": "Idle",
      "states": {"Idle": {}, "Walk": {}, "Sprint": {}, "Special": {}},
      "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [["Speed", "greater", 0.1]]},
        {"from": "Walk", "to": "Idle", "conditions": [["Speed", "less", 0.1]]},
        {"from": "Walk", "to": "Sprint", "conditions": ["Run"]},
        {"from": "Sprint", "to": "Walk", "conditions": [["Run", false]]},
        {"from": "Idle", "to": "Special", "conditions": [["Level", "equals", 3]]},
        {"from": "Special", "to": "Idle", "conditions": [["Level", "notEqual", 3]]}
      ]})"));
    struct Step {
        const char* what;
        std::function<void(Animator&)> set;
        const char* state;
    };
    // The rows build on each other and can't be reordered: each starts from the state and
    // parameter values the row before left. The row for speed 0 sets nothing, because Speed has
    // been 0 since the Sprint row and only Walk tests for it.
    const Step steps[] = {
        {"0.1 is not greater than 0.1", [](Animator& x) { x.SetFloat("Speed", 0.1f); }, "Idle"},
        {"0.5 is", [](Animator& x) { x.SetFloat("Speed", 0.5f); }, "Walk"},
        {"bool true", [](Animator& x) { x.SetBool("Run", true); }, "Sprint"},
        {"Sprint ignores speed", [](Animator& x) { x.SetFloat("Speed", 0.0f); }, "Sprint"},
        {"bool false", [](Animator& x) { x.SetBool("Run", false); }, "Walk"},
        {"speed 0 is less than 0.1", [](Animator&) {}, "Idle"},
        {"int 2 is not 3", [](Animator& x) { x.SetInteger("Level", 2); }, "Idle"},
        {"int equals 3", [](Animator& x) { x.SetInteger("Level", 3); }, "Special"},
        {"int not equal 3", [](Animator& x) { x.SetInteger("Level", 4); }, "Idle"},
    };
    for (const Step& s : steps) {
        s.set(a);
        // A single step per row keeps chained transitions apart. After "bool false" Speed is
        // already below 0.1, yet the animator is seen in Walk before the next row moves it to
        // Idle.
        Run(1);
        EXPECT_EQ(a.currentStateName(), s.state) << s.what;
    }
    EXPECT_EQ(a.GetInteger("Level"), 4);
    EXPECT_EQ(a.GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(a.GetBool("Run"));
}

TEST_F(AnimatorStates, AnyStateGoesFirstAndReentersOnlyWhenAllowed) {
    Animator& a = Make(MakeController(R"({
      "parameters": {"Hit": "trigger", "Flinch": "trigger"},
      "defaultState": "Idle",
      "states": {"Idle": {"clip": "@test/loop.clip"}, "Walk": {"clip": "@test/loop.clip"}, "Hurt": {"clip": "@test/jab.clip"}},
      "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": ["Hit"]},
        {"from": "any", "to": "Hurt", "conditions": ["Hit"]},
        {"from": "any", "to": "Hurt", "conditions": ["Flinch"], "canTransitionToSelf": true},
        {"from": "Hurt", "to": "Idle", "exitTime": 1}
      ]})"));
    // Hit satisfies two transitions here. Idle to Walk comes first in the file, yet Hurt must win,
    // so file order doesn't put a state's own transitions ahead of any-state ones.
    a.SetTrigger("Hit");
    Run(1);
    EXPECT_EQ(a.currentStateName(), "Hurt");
    Run(5);
    // The any-state transition on Hit lacks canTransitionToSelf, so it is passed over while in
    // Hurt. Six steps since entry give 0.12 / 0.5 = 0.24.
    a.SetTrigger("Hit");
    Run(1);
    EXPECT_EQ(a.currentStateName(), "Hurt");
    EXPECT_NEAR(a.normalizedTime(), 0.24f, 1e-3f);  // not restarted
    EXPECT_TRUE(a.GetBool("Hit"));                   // and not used
    a.SetTrigger("Flinch");
    Run(1);
    EXPECT_EQ(a.normalizedTime(), 0.0f);  // restarted
    EXPECT_FALSE(a.GetBool("Flinch"));
    // Again 26 steps, counted from the restart. Idle is visible because the step that leaves Hurt
    // doesn't also act on the Hit still set.
    Run(26);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(a.GetBool("Hit"));
    // The waiting Hit takes the fighter straight back.
    Run(1);
    EXPECT_EQ(a.currentStateName(), "Hurt");
    EXPECT_FALSE(a.GetBool("Hit"));
    // Hurt was entered three times but S is expected twice: the last entry came on the final step,
    // and the playhead hasn't advanced since.
    EXPECT_EQ(ProbeOf(a).calls, (V{"S", "S"}));
}

TEST_F(AnimatorStates, ExitTimeOpensOnEachLoopCrossingOrOnceReachedOnAOneShot) {
    Animator& looping = Make(MakeController(R"({
      "parameters": {"Go": "bool"}, "defaultState": "Loop",
      "states": {"Loop": {"clip": "@test/loop.clip"}, "Next": {}},
      "transitions": [{"from": "Loop", "to": "Next", "exitTime": 0.5, "conditions": ["Go"]}]})"));
    Animator& once = Make(MakeController(R"({
      "parameters": {"Go": "bool"}, "defaultState": "Once",
      "states": {"Once": {"clip": "@test/jab.clip"}, "Next": {}, "After": {}},
      "transitions": [{"from": "Once", "to": "Next", "exitTime": 0.5, "conditions": ["Go"]},
                      {"from": "Next", "to": "After", "exitTime": 0.75}]})"),
                          "once");
    Run(35);  // normalized 0.7 and 1.4
    looping.SetBool("Go", true);
    once.SetBool("Go", true);
    Run(1);
    EXPECT_EQ(looping.currentStateName(), "Loop");  // 0.5 went by before Go was set
    EXPECT_EQ(once.currentStateName(), "Next");     // stays open after 0.5
    // looping is now at step 74, or 1.48, just short of its next crossing at 1.5. Normalized time
    // keeps counting past 1 instead of wrapping, while the exit time applies anew in each cycle.
    Run(38);
    EXPECT_EQ(looping.currentStateName(), "Loop");
    EXPECT_LT(looping.normalizedTime(), 1.5f);
    // looping ends at 1.52, past the crossing. once entered Next on step 36, and the 40 steps
    // since then make 0.8 s, past its exit at 0.75.
    Run(2);
    EXPECT_EQ(looping.currentStateName(), "Next");
    EXPECT_EQ(once.currentStateName(), "After");  // a clip-less state lasts one second
}

TEST_F(AnimatorStates, CrossFadeBlendsThePoseAndTheLeavingStateFiresUntilItEnds) {
    // Each clip holds the pelvis at a constant height, 0 in Low and 1 in High, so the blended y
    // reads directly as the weight of High.
    PutClip("low", R"({"length": 1, "loop": true, "pelvisOffset": [[0, [0, 0, 0]]],
                       "events": [{"time": 0.15, "method": "A"}, {"time": 0.45, "method": "B"}]})");
    PutClip("high", R"({"length": 1, "loop": true, "pelvisOffset": [[0, [0, 1, 0]]]})");
    Animator& a = Make(MakeController(R"({
      "parameters": {"Go": "trigger"}, "defaultState": "Low",
      "states": {"Low": {"clip": "@test/low.clip"}, "High": {"clip": "@test/high.clip"}},
      "transitions": [{"from": "Low", "to": "High", "conditions": ["Go"], "duration": 0.2}]})"));
    Run(5);
    a.SetTrigger("Go");
    // The step that takes the transition starts the fade at weight 0, though the target already
    // counts as the current state.
    Run(1);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.currentStateName(), "High");
    EXPECT_NEAR(a.pose().pelvisOffset.y, 0.0f, 1e-4f);
    // Five steps are 0.1 s, half of the 0.2 s fade.
    Run(5);
    EXPECT_NEAR(a.pose().pelvisOffset.y, 0.5f, 1e-3f);
    Run(6);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_NEAR(a.pose().pelvisOffset.y, 1.0f, 1e-4f);
    Run(20);
    // Low is about 0.1 s in when the fade starts and about 0.3 s in when it ends, which passes A
    // at 0.15 but not B at 0.45. The 20 extra steps would have reached B if Low were still
    // running.
    EXPECT_EQ(ProbeOf(a).calls, V{"A"});  // B of Low lay beyond the fade
}

TEST_F(AnimatorStates, SwappingTheControllerOrSwitchingOffKeepsNothing) {
    const auto walker = MakeController(R"({
      "parameters": {"Run": "bool", "Speed": {"type": "float", "default": 0.25}},
      "defaultState": "Idle", "states": {"Idle": {}, "Walk": {}},
      "transitions": [{"from": "Idle", "to": "Walk", "conditions": ["Run"]}]})");
    const auto stander = MakeController(R"({"parameters": {"Alert": "trigger"}, "defaultState": "Stand", "states": {"Stand": {}}})");
    Animator& a = Make(walker);
    a.SetBool("Run", true);
    a.SetFloat("Speed", 2.0f);
    Run(3);
    EXPECT_EQ(a.currentStateName(), "Walk");
    // No step runs between the swap and the checks, so SetController itself must enter the new
    // default state and replace the parameters.
    a.SetController(stander);
    EXPECT_EQ(a.currentStateName(), "Stand");
    EXPECT_EQ(a.normalizedTime(), 0.0f);
    EXPECT_FALSE(a.HasParameter("Run"));
    // Going back to walker must not revive old values: Speed returns to its declared 0.25, not to
    // the 2.0 set earlier.
    a.SetController(walker);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool("Run"));
    EXPECT_EQ(a.GetFloat("Speed"), 0.25f);

    a.SetBool("Run", true);
    Run(1);
    a.SetController(a.controller());  // the same one: nothing changes
    EXPECT_EQ(a.currentStateName(), "Walk");

    const std::pair<const char*, std::function<void(bool)>> ways[] = {
        {"component", [&](bool on) { a.SetEnabled(on); }},
        {"object", [&](bool on) { a.gameObject().SetActive(on); }},
    };
    for (const auto& [what, setOn] : ways) {
        a.SetBool("Run", true);
        Run(2);
        ASSERT_EQ(a.currentStateName(), "Walk") << what;
        setOn(false);
        const float frozen = a.normalizedTime();
        Run(3);
        EXPECT_EQ(a.normalizedTime(), frozen) << what;
        // The checks follow without a step, so the reset has to be complete by the time the
        // animator is on again. The next round therefore sets Run anew.
        setOn(true);
        EXPECT_EQ(a.currentStateName(), "Idle") << what;
        EXPECT_FALSE(a.GetBool("Run")) << what;
    }
}

TEST_F(AnimatorStates, ACopyStartsAtTheDefaultStateWithTheSameSettings) {
    Animator& a = Make(MakeController(kPunch));
    a.applyRootMotion = true;
    a.speed = 0.5f;
    a.SetTrigger("Punch");
    Run(3);
    ASSERT_EQ(a.currentStateName(), "Jab");
    // Cloned while a is in Jab, so a copy that took over the playback state would show Jab. The
    // controller itself is shared, not duplicated.
    Animator& copy = *world.Instantiate(a.gameObject()).GetComponent<Animator>();
    EXPECT_EQ(copy.controller(), a.controller());
    EXPECT_TRUE(copy.applyRootMotion);
    EXPECT_EQ(copy.speed, 0.5f);
    EXPECT_EQ(copy.currentStateName(), "Idle");
    Run(1);
    EXPECT_EQ(copy.currentStateName(), "Idle");  // the trigger was not copied
}

TEST_F(AnimatorStates, TimeScaleZeroFreezesAndSlowMotionSlows) {
    Animator& a = Make(MakeController(kPunch));
    Run(10);
    const float before = a.normalizedTime();
    engine::Time::SetTimeScale(0.0f);
    // With time stopped even a satisfied condition is not acted on; the trigger waits and is used
    // on the first step after time moves again.
    a.SetTrigger("Punch");
    Run(10);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(a.normalizedTime(), before);
    engine::Time::SetTimeScale(0.2f);
    Run(1);
    EXPECT_EQ(a.currentStateName(), "Jab");
    Run(10);
    // Each step now advances 0.02 * 0.2 = 0.004 s, so ten steps cover 0.04 s of the 0.5 s clip, or
    // 0.08.
    EXPECT_NEAR(a.normalizedTime(), 10 * 0.02f * 0.2f / 0.5f, 1e-4f);
}

TEST_F(AnimatorStates, UnknownParametersAndWrongKindsAreLoggedOnceAndIgnored) {
    Animator& a = Make(MakeController(R"({"parameters": {"Run": "bool"}, "defaultState": "Idle", "states": {"Idle": {}}})"));
    // Three rounds of the same bad calls: logging on each call would make the counts below 3
    // instead of 1.
    for (int i = 0; i < 3; ++i) {
        a.SetTrigger("Nope");
        a.SetFloat("Run", 1.0f);
    }
    EXPECT_FALSE(a.GetBool("Nope"));
    EXPECT_FALSE(a.GetBool("Run"));
    auto count = [](const std::string& fragment) {
        int n = 0;
        for (const std::string& line : engine::Log::Lines()) n += line.find(fragment) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("ANIM: 'model' has no animator parameter 'Nope'"), 1);
    EXPECT_EQ(count("ANIM: 'model' has animator parameter 'Run' as a bool, not a float"), 1);
}

TEST_F(AnimatorStates, SceneFilesSetTheControllerAndTheShowroomCyclesItsClips) {
    engine::GameObject& go = engine::SceneLoader::BuildObject(world, engine::Json::parse(R"({
      "name": "Mannequin", "components": [
        {"type": "EventProbe"},
        {"type": "Animator", "fields": {"controller": "@anim/showroom.controller", "applyRootMotion": true, "speed": 1.5}}]})"),
                                                              "inline.json");
    Animator& a = *go.GetComponent<Animator>();
    EXPECT_EQ(a.controller()->key, "anim/showroom.controller");
    EXPECT_TRUE(a.applyRootMotion);
    EXPECT_EQ(a.speed, 1.5f);
    a.speed = 1.0f;
    // Starts with the current state and grows only on a change, so it lists visits in order. The
    // 12 s sampled are enough to come back to Idle but end before a second Jab.
    V seen{a.currentStateName()};
    for (int i = 0; i < 60 * 12; ++i) {
        world.Step(1.0 / 60.0);
        if (a.currentStateName() != seen.back()) seen.push_back(a.currentStateName());
    }
    EXPECT_EQ(seen, (V{"Idle", "Jab", "Walk", "Run", "Idle"}));
    EXPECT_EQ(ProbeOf(a).calls, V{"Check4Hit"});
}

}  // namespace
