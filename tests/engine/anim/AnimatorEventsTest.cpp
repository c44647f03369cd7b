/*
 * Checks when an animator fires clip events and how root motion moves its object. The tests store
 * clips, wrap each in a one-state controller, and step the world by chosen frame lengths. The
 * probe on the animated object records the calls it receives, and that list is compared with the
 * expected one. The last two tests change controllers and objects from inside an event handler,
 * while the frame is still being processed.
 */
#include <gtest/gtest.h>

#include "AnimKit.h"
#include "engine/time/Time.h"

using animkit::EventProbe;
using animkit::MakeController;
using animkit::PutClip;
using engine::Animator;
using V = std::vector<std::string>;

namespace {

class AnimatorEvents : public animkit::AnimatorTest {
protected:
    // A controller with one state playing the clip.
    std::shared_ptr<engine::AnimController> Playing(const std::string& clip, float speed = 1.0f) {
        // The clip name and speed are spliced between raw strings: "once" at speed 2 gives
        // "@test/once.clip" and 2.000000.
        return MakeController(R"({"defaultState": "Play", "states": {"Play": {"clip": "@test/)" + clip +
                              R"(.clip", "speed": )" + std::to_string(speed) + "}}}");
    }
};

TEST_F(AnimatorEvents, FireOnceEachTimeThePlayheadCrossesThem) {
    PutClip("once", R"({"length": 0.5, "events": [{"time": 0, "method": "S"}, {"time": 0.1, "method": "A"},
                        {"time": 0.2, "method": "B"}, {"time": 0.5, "method": "E"}]})");
    PutClip("loop", R"({"length": 0.5, "loop": true, "events": [{"time": 0, "method": "S"}, {"time": 0.1, "method": "A"},
                        {"time": 0.2, "method": "B"}]})");
    struct Case {
        const char* what;
        const char* clip;
        float speed;
        float timeScale;
        std::vector<double> frames;
        V expected;  // "frame:event"
    };
    // With steps of 0.03 the playhead goes from 0.09 to 0.12 in frame 3, passing A, and from 0.18
    // to 0.21 in frame 6, passing B.
    const std::vector<double> eight(8, 0.03);
    // In the wrap row, 0.3 + 0.3 is 0.6, which wraps to 0.1 and meets S and A again. At time scale
    // 0.2 a 0.3 frame advances 0.06, so three reach 0.18, short of B at 0.2.
    const Case cases[] = {
        {"steady frames", "once", 1, 1, eight, {"0:S", "3:A", "6:B"}},
        {"one long frame crosses two", "once", 1, 1, {0.25}, {"0:S", "0:A", "0:B"}},
        {"held at the end, the last fires once", "once", 1, 1, {0.3, 0.3, 0.3}, {"0:S", "0:A", "0:B", "1:E"}},
        {"a loop wrap fires again", "loop", 1, 1, {0.3, 0.3}, {"0:S", "0:A", "0:B", "1:S", "1:A"}},
        {"time scale 0 fires nothing", "once", 1, 0, {0.3, 0.3}, {}},
        {"slow motion 0.2", "once", 1, 0.2f, {0.3, 0.3, 0.3}, {"0:S", "1:A"}},
        {"state speed 2", "once", 2, 1, {0.03, 0.03, 0.03, 0.03}, {"0:S", "1:A", "3:B"}},
    };
    for (const Case& c : cases) {
        // The time scale is global and outlives a case, so each row sets its own; the last row
        // leaves it at 1.
        engine::Time::SetTimeScale(c.timeScale);
        Animator& a = Make(Playing(c.clip, c.speed), c.what);
        V got;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            world.Step(c.frames[f]);
            for (const std::string& call : ProbeOf(a).calls) got.push_back(std::to_string(f) + ":" + call);
            // Emptied after each frame, so that a call is listed only under the frame in which it
            // came.
            ProbeOf(a).calls.clear();
        }
        EXPECT_EQ(got, c.expected) << c.what;
        world.Destroy(&a.gameObject());
        // A zero-length step gives the world a pass after the removal without moving time on.
        world.Step(0.0);
    }
}

TEST_F(AnimatorEvents, ArgumentsOfEveryKindReachEachReceiverOnTheObject) {
    PutClip("args", R"({"length": 1, "events": [
        {"time": 0.01, "method": "TakeInt", "arg": 3}, {"time": 0.02, "method": "TakeFloat", "arg": 0.5},
        {"time": 0.03, "method": "TakeString", "arg": "Whoosh"}, {"time": 0.04, "method": "TakeBool", "arg": true},
        {"time": 0.05, "method": "TakeFloat", "arg": 2}, {"time": 0.06, "method": "A"}]})");
    Animator& a = Make(Playing("args"));
    EventProbe& first = ProbeOf(a);
    first.label = std::string("1");  // assigning a literal trips a false -Wrestrict in GCC 12
    auto& second = a.gameObject().AddComponent<EventProbe>();
    second.label = std::string("2");
    // Neither the disabled probe nor the one on the child may record anything: events go to
    // enabled receivers on the animator's own object.
    auto& off = a.gameObject().AddComponent<EventProbe>();
    off.SetEnabled(false);
    auto& child = world.CreateGameObject("child", &a.transform()).AddComponent<EventProbe>();
    // One step of 0.1 passes all six events, so the recorded order is the order of their times.
    world.Step(0.1);
    EXPECT_EQ(first.calls, (V{"int 3", "float 0.500000", "string Whoosh", "bool true", "float 2.000000", "1A"}));
    EXPECT_EQ(second.calls.back(), "2A");
    EXPECT_EQ(second.calls.size(), 6u);
    EXPECT_TRUE(off.calls.empty());
    EXPECT_TRUE(child.calls.empty());
}

TEST_F(AnimatorEvents, RootMotionMovesTheLocalPositionByTheCurvesChange) {
    PutClip("step", R"({"length": 1, "interpolation": "linear", "rootMotion": [[0, [0, 0, 0]], [1, [0, 0, 2]]]})");
    PutClip("stride", R"({"length": 1, "loop": true, "interpolation": "linear", "rootMotion": [[0, [0, 0, 0]], [1, [0, 0, 2]]]})");
    struct Case {
        const char* what;
        const char* clip;
        bool apply;
        float turn;
        float scale;
        int frames;
        glm::vec3 expected;
    };
    // Frames last 0.02, so 25 of them cover half the clip and half its 2 units. Turned by 90
    // degrees and scaled by 2, that 1 unit along z becomes 2 along x, from 1 to 3. The looping
    // clip covers 1.5 lengths in 75 frames, hence 3.
    const Case cases[] = {
        {"by the curve", "step", true, 0, 1, 25, {1, 0, 1}},
        {"stops at the end of a one-shot", "step", true, 0, 1, 100, {1, 0, 2}},
        {"a looping stride keeps going", "stride", true, 0, 1, 75, {1, 0, 3}},
        {"in the model's own frame", "step", true, 90, 2, 25, {3, 0, 0}},
        {"off leaves it alone", "step", false, 0, 1, 25, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Animator& a = Make(Playing(c.clip), c.what);
        a.applyRootMotion = c.apply;
        // Starting away from the origin shows that the curve's change is added to the position and
        // does not replace it.
        a.transform().SetLocalPosition({1, 0, 0});
        a.transform().SetLocalEulerAngles({0, c.turn, 0});
        a.transform().SetLocalScale(glm::vec3(c.scale));
        Run(c.frames);
        EXPECT_NEAR(glm::distance(a.transform().localPosition(), c.expected), 0.0f, 1e-3f) << c.what;
        world.Destroy(&a.gameObject());
    }
    Animator& a = Make(Playing("step"));
    world.Step(0.02);
    EXPECT_NEAR(a.deltaPosition().z, 0.04f, 1e-5f);  // reported though not applied
}

TEST_F(AnimatorEvents, AHandlerSwappingTheControllerEndsThatFramesEvents) {
    PutClip("hook", R"({"length": 1, "events": [{"time": 0.05, "method": "Hook"}, {"time": 0.1, "method": "A"}]})");
    PutClip("after", R"({"length": 1, "events": [{"time": 0, "method": "B"}]})");
    Animator& a = Make(Playing("hook"));
    const auto next = Playing("after");
    ProbeOf(a).onHook = [&] { a.SetController(next); };
    // This step passes both Hook at 0.05 and A at 0.1, yet A must not arrive, because the handler
    // has replaced the controller by then. The new clip's B at time 0 waits for the next step.
    world.Step(0.2);
    EXPECT_EQ(ProbeOf(a).calls, V{"Hook"});
    world.Step(0.02);
    EXPECT_EQ(ProbeOf(a).calls, (V{"Hook", "B"}));
}

TEST_F(AnimatorEvents, HandlersMayDestroyDeactivateAndCreateAnimatorsMidFrame) {
    PutClip("hook", R"({"length": 1, "events": [{"time": 0.05, "method": "Hook"}]})");
    PutClip("tick", R"({"length": 1, "events": [{"time": 0, "method": "S"}, {"time": 0.06, "method": "A"}]})");
    Animator& first = Make(Playing("hook"), "first");
    Animator& second = Make(Playing("tick"), "second");
    Animator* third = nullptr;
    // The reference tests false once the object is gone, so the check below does not touch the
    // destroyed animator.
    engine::Ref<engine::GameObject> firstObject(&first.gameObject());
    ProbeOf(first).onHook = [&] {
        world.Destroy(&first.gameObject());
        second.gameObject().SetActive(false);
        third = &Make(Playing("tick"), "third");
    };
    world.Step(0.1);
    EXPECT_FALSE(firstObject);
    EXPECT_TRUE(ProbeOf(second).calls.empty());  // switched off before its turn
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(ProbeOf(*third).calls.empty());  // starts on the next frame
    world.Step(0.1);
    EXPECT_EQ(ProbeOf(*third).calls, (V{"S", "A"}));
    second.gameObject().SetActive(true);
    // A step of 0.02 reaches S at 0 but not A at 0.06, so S alone shows the clip playing from its
    // start.
    world.Step(0.02);
    EXPECT_EQ(ProbeOf(second).calls, V{"S"});  // restarted
}

}  // namespace
