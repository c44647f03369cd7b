#include "engine/time/FrameLoop.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
// Walks the started behaviours of one per-step list that existed when the walk began;
// ones added meanwhile wait for the next walk, ones removed meanwhile are skipped. Those
// whose callback turned out to be empty leave the list afterwards (order kept).
template <class Fn>
void FrameLoop::WalkStep(std::vector<Behaviour*>& list, uint8_t skipBit, Fn&& call) {
    const size_t count = list.size();
    bool emptyFound = false;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->isActiveAndEnabled() || !b->started_) continue;
        call(*b);
        if (list[i] == b && (b->skips_ & skipBit) != 0) emptyFound = true;
    }
    if (emptyFound) std::erase_if(list, [skipBit](const Behaviour* b) { return b && (b->skips_ & skipBit) != 0; });
}

// Every behaviour not yet started, in one pass before a walk of per-step callbacks, so no
// FixedUpdate or Update meets a neighbour that has not run its Start. Ones that come
// meanwhile wait for the next pass; the started leave the list.
void FrameLoop::StartPending(World& world) {
    std::vector<Behaviour*>& list = world.unstarted_;
    const size_t count = list.size();
    bool startedAny = false;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->isActiveAndEnabled() || b->started_) continue;
        b->started_ = true;
        startedAny = true;
        b->Start();
    }
    if (startedAny) std::erase_if(list, [](const Behaviour* b) { return b && b->started_; });
}

void FrameLoop::RunFrame(World& world, double unscaledSeconds) {
    TimeState& t = world.time_;
    t.inFrame = true;
    const double real = std::max(0.0, unscaledSeconds);
    t.unscaledDeltaTime = static_cast<float>(real);
    t.unscaledTime += real;
    t.realtimeSinceStartup += real;
    const double scaled = std::min(real, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;
    t.timeSinceLevelLoad += scaled;

    // 1. Input.
    for (auto& hook : world.hooks_.input) hook();

    // 2. Fixed steps.
    t.fixedAccumulator += scaled;
    int steps = 0;
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < t.maxFixedStepsPerFrame) {
        t.inFixedStep = true;
        StartPending(world);
        WalkStep(world.fixedUpdates_, Behaviour::kSkipsFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        for (auto& hook : world.hooks_.physicsStep) hook(t.fixedDeltaTime);
        world.coroutines_.ResumeFixed();
        t.inFixedStep = false;
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        ++steps;
    }
    if (steps == t.maxFixedStepsPerFrame) t.fixedAccumulator = std::min(t.fixedAccumulator, static_cast<double>(t.fixedDeltaTime));

    // 3. Start of the ones that came during the fixed steps (or all, when none ran), then Update.
    StartPending(world);
    WalkStep(world.updates_, Behaviour::kSkipsUpdate, [](Behaviour& b) { b.Update(); });

    // 4. Scheduled calls, then routines.
    world.invoker_.RunDue();
    world.coroutines_.ResumeFrame();

    // 5. Animation.
    for (auto& hook : world.hooks_.animate) hook(t.deltaTime);

    // 6. LateUpdate.
    WalkStep(world.lateUpdates_, Behaviour::kSkipsLateUpdate, [](Behaviour& b) { b.LateUpdate(); });

    // 7. Drawing.
    for (auto& hook : world.hooks_.draw) hook();

    // 8. Deferred destruction, then a scene change asked for during the frame, then what
    // closes the frame (saved values committed: all the frame's writes, the new scene's too).
    world.FlushDestroyed();
    world.scenes_->ApplyPending();
    for (auto& hook : world.hooks_.endOfFrame) hook();
    ++t.frameCount;
    t.inFrame = false;
}

}  // namespace engine
