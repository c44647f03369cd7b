/*
 * Checks delayed calls, coroutines and the choice of current world by stepping a World in frames
 * of 0.02 s and watching what has run. Routines report through flags, counters or logs held by the
 * test, and delayed calls through the probe journal. No test sleeps: time passes only through
 * World::Step, so the results do not depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using probe::Journal;
using probe::Probe;

namespace {

class Timing : public ::testing::Test {
protected:
    // The journal is shared by the whole process and must be empty for the counts below. The world
    // owns the object and its probe; go and p only point at them.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        Journal().clear();
        go = &world.CreateGameObject("a");
        p = &go->AddComponent<Probe>();
    }
    // Steps frames of 0.02 real seconds until the predicate holds; returns the real time taken.
    double RunUntil(const std::function<bool()>& done, double limit = 10.0) {
        // The predicate is tested before each step, so one that already holds returns 0 without
        // stepping. A predicate that is always false simply lets the given time pass.
        double t = 0.0;
        while (!done() && t < limit) {
            world.Step(0.02);
            t += 0.02;
        }
        return t;
    }
    engine::World world;
    engine::GameObject* go = nullptr;
    Probe* p = nullptr;
};

// The flag is held by reference, so it must outlive the routine or the routine must be stopped
// first.
engine::Routine WaitScaled(float seconds, bool& done) {
    co_await engine::WaitForSeconds{seconds};
    done = true;
}

engine::Routine WaitReal(float seconds, bool& done) {
    co_await engine::WaitForSecondsRealtime{seconds};
    done = true;
}

struct ScaleCase {
    float scale;
    double scaledWait;  // real seconds a 1 s scaled wait takes (or the limit)
};

TEST_F(Timing, InvokeAndWaitsUnderTimeScale) {
    // A scaled second takes 1 / scale real seconds: 1 at scale 1, 5 at 0.2. At scale 0 it never
    // ends, so the 10 s limit is expected instead.
    for (const ScaleCase& c : {ScaleCase{1.0f, 1.0}, ScaleCase{0.2f, 5.0}, ScaleCase{0.0f, 10.0}}) {
        SCOPED_TRACE(c.scale);
        engine::Time::SetTimeScale(c.scale);
        p->count = 0;
        engine::Invoke(*p, "Ping", 1.0f);
        bool scaledDone = false;
        bool realDone = false;
        engine::StartCoroutine(*p, WaitScaled(1.0f, scaledDone));
        engine::StartCoroutine(*p, WaitReal(1.0f, realDone));
        const double realTaken = RunUntil([&] { return realDone; });
        EXPECT_NEAR(realTaken, 1.0, 0.021);  // real waits ignore the time scale
        // Goes on from where the first run stopped and shares its limit: at scale 0 about 1 s is
        // used, leaving 9. At scale 1 the wait is normally over and adds little or nothing.
        const double scaledTaken = realTaken + RunUntil([&] { return scaledDone; }, 10.0 - realTaken);
        EXPECT_NEAR(scaledTaken, c.scaledWait, 0.041);
        EXPECT_EQ(engine::IsInvoking(*p, "Ping"), c.scale == 0.0f);
        // At scale 0 the call and the scaled wait are still pending. They must go before the next
        // round, because the routine refers to this round's scaledDone.
        engine::CancelInvoke(*p);
        engine::StopAllCoroutines(*p);
    }
}

engine::Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await engine::NextFrame{};
    log.push_back("frame");
    co_await engine::WaitForFixedUpdate{};
    log.push_back("fixed");
    // The log holds three entries here, so the routine stays put until the test adds a fourth from
    // outside.
    co_await engine::WaitUntil{[&log] { return log.size() >= 4; }};
    log.push_back("never");
}

TEST_F(Timing, RoutineRunsToFirstWaitAtOnceThenOncePerFrame) {
    std::vector<std::string> log;
    engine::StartCoroutine(*p, Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    world.Step(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame"}));
    world.Step(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame", "fixed"}));
    log.push_back("x");
    world.Step(0.02);
    EXPECT_EQ(log.back(), "never");
}

// Each part starts a 0.1 s wait, stops it in a different way and runs for 0.2 s, long enough for a
// surviving routine to set its flag.
TEST_F(Timing, RoutinesStopByNameHandleDeactivationAndDestruction) {
    bool a = false, b = false, c = false, d = false;
    engine::StartCoroutine(*p, WaitScaled(0.1f, a), "alpha");
    auto hb = engine::StartCoroutine(*p, WaitScaled(0.1f, b));
    engine::StopCoroutine(*p, "alpha");
    engine::StopCoroutine(hb);
    RunUntil([] { return false; }, 0.2);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);

    engine::StartCoroutine(*p, WaitScaled(0.1f, c));
    // Switching the object off ends its routines for good; switching it on again does not resume
    // them.
    go->SetActive(false);
    go->SetActive(true);
    RunUntil([] { return false; }, 0.2);
    EXPECT_FALSE(c);

    engine::StartCoroutine(*p, WaitScaled(0.1f, d));
    engine::Destroy(go);
    RunUntil([] { return false; }, 0.2);
    EXPECT_FALSE(d);
    EXPECT_EQ(world.coroutines().RunningCount(), 0u);
}

TEST_F(Timing, RoutineCanWaitForAnother) {
    bool inner = false;
    bool outer = false;
    auto handle = engine::StartCoroutine(*p, WaitScaled(0.2f, inner));
    // The lambda captures nothing. Its parameters live in the coroutine's own frame, whereas
    // captures would live in the closure and be lost with it.
    auto waiter = [](engine::CoroutineHandle h, bool& flag) -> engine::Routine {
        co_await h;
        flag = true;
    };
    engine::StartCoroutine(*p, waiter(handle, outer));
    const double t = RunUntil([&] { return outer; });
    EXPECT_TRUE(inner);
    EXPECT_NEAR(t, 0.2, 0.041);
}

TEST_F(Timing, InvokeOrderCancelAndRepeat) {
    engine::Invoke(*p, "Ping", 0.1f);
    engine::InvokeRepeating(*p, "Add", 0.05f, 0.1f);
    EXPECT_TRUE(engine::IsInvoking(*p, "Ping"));
    // Stops short of 0.35 s, when a fourth repeat would be due.
    RunUntil([] { return false; }, 0.3);
    EXPECT_FALSE(engine::IsInvoking(*p, "Ping"));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe.Ping"), 1);
    engine::CancelInvoke(*p, "Add");
    EXPECT_FALSE(engine::IsInvoking(*p));
    // "Add" with no argument gets 0; three repeats by 0.3 s: 0.05, 0.15, 0.25.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe.Add(0)"), 3);
}

// A second world alive (the newest, so the current one) must not stand in for the clock
// of the first: calls and waits scheduled there run as the first world's time passes.
TEST_F(Timing, CallsAndRoutinesFollowTheClockOfTheirOwnWorld) {
    bool waited = false;
    engine::Invoke(*p, "Ping", 0.1f);
    engine::StartCoroutine(*p, WaitScaled(0.1f, waited));
    auto other = std::make_unique<engine::World>();
    ASSERT_EQ(&engine::World::Current(), other.get());
    // Only the first world is stepped, for 0.2 s in all, although the newer one is current.
    for (int i = 0; i < 10; ++i) world.Step(0.02);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe.Ping"), 1);
    EXPECT_TRUE(waited);

    // The first world ending out of turn leaves the second current; a third made now ends
    // first and hands back to the second.
    auto third = std::make_unique<engine::World>();
    third.reset();
    EXPECT_EQ(&engine::World::Current(), other.get());
    other.reset();
    EXPECT_EQ(&engine::World::Current(), &world);
}

// A plain TEST, because the fixture's own world would still be current at the end.
TEST(Worlds, OneEndingOutOfTurnLeavesTheNewestCurrent) {
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>();
    first.reset();
    EXPECT_EQ(&engine::World::Current(), second.get());
    second.reset();
    EXPECT_FALSE(engine::World::HasCurrent());
}

engine::Routine Throws() {
    // A routine runs up to its first wait as soon as it is started, so this wait moves the
    // exception into World::Step.
    co_await engine::NextFrame{};
    throw std::runtime_error("routine failed");
}

engine::Routine Ends(int& finished) {
    co_await engine::NextFrame{};
    ++finished;
}

TEST_F(Timing, ARoutineThatThrowsStillLetsFinishedRoutinesBeCleared) {
    int finished = 0;
    engine::StartCoroutine(*p, Throws());
    EXPECT_THROW(world.Step(0.02), std::runtime_error);
    for (int i = 0; i < 3; ++i) engine::StartCoroutine(*p, Ends(finished));
    RunUntil([&] { return finished == 3; }, 0.1);
    EXPECT_EQ(finished, 3);
    // Counts the routine that threw as well as the three that ended: none may still be held.
    EXPECT_EQ(world.coroutines().HeldCount(), 0u);
}

TEST_F(Timing, InvokeOfUnknownMethodLogsAndGoesOn) {
    engine::Log::Clear();
    // With no delay the call is due at the next Step, where the unknown name must be logged and
    // not thrown.
    engine::Invoke(*p, "Missing", 0.0f);
    world.Step(0.02);
    EXPECT_TRUE(engine::Log::Contains("Missing"));
}

}  // namespace
