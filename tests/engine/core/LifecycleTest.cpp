/*
 * Pins down the order in which a World calls its behaviours. Probes write lines such as "a.Update"
 * to the journal shared through Journal(), a test drives the world with Step, and Take() hands
 * over the lines and empties the journal, so an expectation covers only what happened since it was
 * last emptied. The order that results is Awake and OnEnable at once on activation, then within a
 * frame the pending Starts, the fixed steps, Update, LateUpdate and last the removal of destroyed
 * objects.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using probe::Journal;
using probe::Probe;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // The journal outlives each test's world, and a world writes OnDisable and OnDestroy lines
        // as it is torn down, so the previous test's last lines have to go.
        Journal().clear();
    }
    Probe& AddProbe(engine::GameObject& go, const std::string& label) {
        // Labels are set before the probe wakes by adding it to an inactive object.
        const bool was = go.activeSelf();
        go.SetActive(false);
        Probe& p = go.AddComponent<Probe>();
        p.label = label;
        // Puts back the state found, so an inactive object stays asleep. On an active object that
        // already has a woken probe, the switch off and on would also write OnDisable and OnEnable
        // lines for that one.
        go.SetActive(was);
        return p;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> j = Journal();
        Journal().clear();
        return j;
    }
    engine::World world;
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, CreatedActiveWakesAtOnceAndStartsBeforeFirstUpdate) {
    auto& go = world.CreateGameObject("a");
    AddProbe(go, "a");
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    // A frame of 0.02 s is exactly one fixed step long, which is why a Step here gives a single
    // FixedUpdate.
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, CreatedInactiveSleepsUntilActivated) {
    auto& go = world.CreateGameObject("a");
    go.SetActive(false);
    auto& p = go.AddComponent<Probe>();
    p.label = "a";
    world.Step(0.02);
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnEnable"}));  // Awake only once
}

TEST_F(Lifecycle, ChildOfInactiveParentWakesWithParent) {
    auto& parent = world.CreateGameObject("p");
    parent.SetActive(false);
    auto& child = world.CreateGameObject("c", &parent.transform());
    // The helper switches the child itself back on, but with its parent inactive that wakes
    // nothing.
    AddProbe(child, "c");
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledBehaviourWakesButWaitsToStart) {
    auto& go = world.CreateGameObject("a");
    go.SetActive(false);
    auto& p = go.AddComponent<Probe>();
    p.label = "a";
    // Awake depends only on the object being active; OnEnable and Start also need the behaviour
    // enabled, and Start then waits for the next Step.
    p.SetEnabled(false);
    go.SetActive(true);
    EXPECT_EQ(Take(), (V{"a.Awake"}));
    world.Step(0.02);
    EXPECT_TRUE(Take().empty());
    p.SetEnabled(true);
    EXPECT_EQ(Take(), (V{"a.OnEnable"}));
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    p.SetEnabled(false);
    EXPECT_EQ(Take(), (V{"a.OnDisable"}));
}

TEST_F(Lifecycle, DestroyedDuringUpdateGoesAtFrameEnd) {
    auto& a = world.CreateGameObject("a");
    auto& b = world.CreateGameObject("b");
    Probe& pa = AddProbe(a, "a");
    AddProbe(b, "b");
    engine::Ref<engine::GameObject> refB(&b);
    world.Step(0.02);
    Take();
    pa.onUpdate = [&](Probe&) { engine::Destroy(refB.get()); };
    world.Step(0.02);
    // b still updates in the frame it was destroyed, then goes after LateUpdate.
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                         "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(refB);
    // The hook is cleared before the next Step because refB reads null from here on.
    pa.onUpdate = nullptr;
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Overrides LateUpdate only: the fixed-step and Update walks soon pass it by.
class LateOnly : public engine::Behaviour {
    ALLEY_COMPONENT(LateOnly, Behaviour)

public:
    void LateUpdate() override { Journal().push_back(gameObject().name + ".LateUpdate"); }
};

TEST_F(Lifecycle, BehavioursWithEmptyCallbacksLeaveTheirWalksWithoutDisturbingTheOthers) {
    Probe& pa = AddProbe(world.CreateGameObject("a"), "a");
    world.CreateGameObject("q").AddComponent<LateOnly>();
    Probe& pb = AddProbe(world.CreateGameObject("b"), "b");
    const V steady{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "q.LateUpdate", "b.LateUpdate"};
    world.Step(0.02);
    Take();
    // The frame before this also carried the Starts and was thrown away. Two more frames must then
    // match, with q in the LateUpdate walk alone.
    for (int i = 0; i < 2; ++i) {
        world.Step(0.02);
        EXPECT_EQ(Take(), steady) << "frame " << i;
    }
    // Switched off and on again, a behaviour keeps its place in creation order.
    pa.SetEnabled(false);
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"a.OnDisable", "b.FixedUpdate", "b.Update", "q.LateUpdate", "b.LateUpdate"}));
    AddProbe(world.CreateGameObject("c"), "c");
    // c was created while a was off, yet a comes back ahead of both b and c: the walks go by
    // creation, not by when a behaviour was enabled. a gets no second Start.
    pa.SetEnabled(true);
    Take();
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"c.Start", "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update",
                         "c.Update", "a.LateUpdate", "q.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    // One destroyed mid-walk goes from every walk.
    pb.onUpdate = [&](Probe&) { engine::Destroy(&pa.gameObject()); };
    world.Step(0.02);
    Take();
    // pa's object went at the end of that frame, so the hook, which reads pa, must not run again.
    pb.onUpdate = nullptr;
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"b.FixedUpdate", "c.FixedUpdate", "b.Update", "c.Update", "q.LateUpdate", "b.LateUpdate",
                         "c.LateUpdate"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
    auto& a = world.CreateGameObject("a");
    engine::Ref<engine::GameObject> ref(&a);
    world.Destroy(&a, 0.1f);
    // Four steps make 0.08 s, short of the 0.1 s delay; two more make 0.12 s, past it. Neither
    // check falls on 0.1 s itself, where rounding could decide.
    for (int i = 0; i < 4; ++i) world.Step(0.02);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 2; ++i) world.Step(0.02);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, InstantiatedDuringUpdateWakesAtOnceAndUpdatesNextFrame) {
    auto& a = world.CreateGameObject("a");
    Probe& pa = AddProbe(a, "a");
    auto& tmpl = world.CreateTemplate("t");
    tmpl.AddComponent<Probe>().label = "copy";
    world.Step(0.02);
    Take();
    pa.onUpdate = [&](Probe& self) {
        engine::Instantiate(tmpl);
        // Makes the hook fire once. It comes after the last use of tmpl, since resetting the hook
        // can discard the running lambda with its captures.
        self.onUpdate = nullptr;
    };
    world.Step(0.02);
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "a.Update", "copy.Awake", "copy.OnEnable", "a.LateUpdate"}));
    world.Step(0.02);
    // Pending Starts all run before the fixed step's first FixedUpdate.
    EXPECT_EQ(Take(), (V{"copy.Start", "a.FixedUpdate", "copy.FixedUpdate", "a.Update", "copy.Update", "a.LateUpdate",
                         "copy.LateUpdate"}));
}

TEST_F(Lifecycle, TemplatesAreNeverWokenOrFound) {
    auto& t = world.CreateTemplate("t");
    t.SetTag("Player");
    t.AddComponent<Probe>().label = "t";
    world.Step(0.02);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine::GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("t"), nullptr);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    auto& a = world.CreateGameObject("a");
    AddProbe(a, "a");
    struct Case {
        float scale;
        double frame;
        int frames;
        int fixedSteps;
    };
    // Fixed steps are scale times frame length times frames, over 0.02 s: 0.2 * 0.02 * 10 is 0.04
    // s of scaled time, so 2. At scale 0 there are none, while Update still runs once a frame.
    for (const Case& c : {Case{1.0f, 0.01, 10, 5}, Case{1.0f, 0.05, 4, 10}, Case{0.2f, 0.02, 10, 2}, Case{0.0f, 0.02, 10, 0}}) {
        engine::Time::SetTimeScale(c.scale);
        // Time left over from the previous case would otherwise count towards this one and could
        // add a fixed step.
        world.time().fixedAccumulator = 0.0;
        Take();
        for (int i = 0; i < c.frames; ++i) world.Step(c.frame);
        const auto j = Take();
        EXPECT_EQ(std::count(j.begin(), j.end(), "a.FixedUpdate"), c.fixedSteps) << "scale " << c.scale;
        EXPECT_EQ(std::count(j.begin(), j.end(), "a.Update"), c.frames);
    }
}

TEST_F(Lifecycle, SearchesFollowCreationOrderAndSkipInactive) {
    auto& a = world.CreateGameObject("a");
    auto& b = world.CreateGameObject("b");
    auto& c = world.CreateGameObject("c");
    for (auto* go : {&a, &b, &c}) go->SetTag("Enemy");
    a.SetActive(false);
    EXPECT_EQ(engine::GameObject::FindWithTag("Enemy"), &b);
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<engine::GameObject*>{&b, &c}));
    // Into a caller's list: what it held before is replaced.
    std::vector<engine::GameObject*> found{&a, &a, &a};
    engine::GameObject::FindGameObjectsWithTag("Enemy", found);
    EXPECT_EQ(found, (std::vector<engine::GameObject*>{&b, &c}));
    Probe& pb = AddProbe(b, "b");
    AddProbe(c, "c");
    pb.SetEnabled(false);
    // The list starts out holding the disabled pb, so the check also shows that old content is
    // dropped.
    std::vector<Probe*> probes{&pb};
    world.FindObjectsOfType(probes);
    EXPECT_EQ(probes, (std::vector<Probe*>{c.GetComponent<Probe>()})) << "enabled ones only";
    EXPECT_EQ(world.FindObjectOfType<Probe>(), c.GetComponent<Probe>());
}

}  // namespace

// An empty Describe adds nothing to LateOnly's schema. The definition can stand out here because
// names in an unnamed namespace are visible in the scope around it.
ALLEY_TYPE(LateOnly)
void LateOnly::Describe(engine::Schema<LateOnly>&) {}

namespace {

TEST(WorldTeardown, RunsOnDisableAndOnDestroySoListenersLeave) {
    engine::Log::SetQuiet(true);
    Journal().clear();
    {
        // The inner scope makes the world's destructor run before the journal is checked.
        engine::World world;
        auto& go = world.CreateGameObject("a");
        go.SetActive(false);
        go.AddComponent<Probe>().label = "a";
        go.SetActive(true);
        auto& child = world.CreateGameObject("c", &go.transform());
        // The parent is active, so this probe wakes before it has its label; the clear below
        // removes those lines.
        child.AddComponent<Probe>().label = "c";
        Journal().clear();
    }
    // Both OnDisable calls come before the first OnDestroy. Disabling goes from parent to child,
    // destruction from child to parent.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "c.OnDisable", "c.OnDestroy", "a.OnDestroy"}));
}

}  // namespace
