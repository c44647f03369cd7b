// Animation costs per frame: ten fighters' animators advancing one frame, each firing one
// clip event and checking a fighter-sized set of any-state transitions, within 10 us; and
// the poses the renderer asks for while every animator cross-fades.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimClipParser.h"
#include "engine/anim/AnimControllerParser.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Rig.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"

namespace {

// Receives the clip's events; its count lets the benchmark report whether they really fired.
class HitCounter : public engine::Behaviour {
    ALLEY_COMPONENT(HitCounter, Behaviour)

public:
    int hits = 0;
    void Check4Hit() { ++hits; }
};

constexpr int kAnimators = 10;
// Matches the spacing of the clip's events, so changing one without the other changes how many
// fire per frame.
constexpr float kFrame = 1.0f / 60.0f;

// A looping clip with an event in every 1/60 s slice, so each frame fires one.
std::string EventClip() {
    std::string events;
    for (int i = 0; i < 30; ++i) {
        if (i) events += ",";
        // The half puts each event mid-slice, from 0.5/60 = 0.0083 s to 29.5/60 = 0.4917 s, so
        // small rounding in the summed frame times can't push one into a neighbouring frame.
        events += R"({"time": )" + std::to_string((i + 0.5) / 60.0) + R"(, "method": "Check4Hit"})";
    }
    return R"({"length": 0.5, "loop": true,
      "keys": {"leftThigh": [[0, [-25, 0, 0]], [0.25, [20, 0, 0]]], "rightThigh": [[0, [20, 0, 0]], [0.25, [-25, 0, 0]]],
               "leftUpperArm": [[0, [20, 0, 0]], [0.25, [-20, 0, 0]]], "rightUpperArm": [[0, [-20, 0, 0]], [0.25, [20, 0, 0]]]},
      "rootMotion": [[0, [0, 0, 0]], [0.5, [0, 0, 0.7]]], "events": [)" + events + "]}";
}

// Twenty triggers with any-state transitions, as a fighter's controller has.
std::string FighterController() {
    std::string params = R"("MovementSpeed": "float")";
    // Has no leading comma, so each entry the loop appends can start with one.
    std::string transitions = R"({"from": "Walk", "to": "Idle", "conditions": [["MovementSpeed", "less", 0.1]], "duration": 0.1})";
    for (int i = 0; i < 20; ++i) {
        const std::string t = "Attack" + std::to_string(i);
        params += R"(, ")" + t + R"(": "trigger")";
        transitions += R"(, {"from": "any", "to": "Idle", "conditions": [")" + t + R"("], "duration": 0.05})";
    }
    // Both states play the same clip, so the event rate doesn't depend on which state is current.
    return R"({"parameters": {)" + params + R"(}, "defaultState": "Walk",
      "states": {"Walk": {"clip": "@bench/walk.clip"}, "Idle": {"clip": "@bench/walk.clip"}},
      "transitions": [)" + transitions + "]}";
}

// Shared setup for both benchmarks: one world, one controller used by all ten animators, and a hit
// counter beside each animator.
struct Fighters {
    Fighters() {
        engine::Log::SetQuiet(true);
        engine::RegisterAnimTypes();
        HitCounter::StaticType();
        // The path has to match the one the controller's states name after the "@".
        engine::Assets::Put<engine::AnimClip>("bench/walk.clip", engine::AnimClipParser::Parse(engine::Json::parse(EventClip()), "bench"));
        controller = engine::AnimControllerParser::Parse(engine::Json::parse(FighterController()), "bench");
        for (int i = 0; i < kAnimators; ++i) {
            engine::GameObject& go = world.CreateGameObject("model" + std::to_string(i));
            counters.push_back(&go.AddComponent<HitCounter>());
            auto& a = go.AddComponent<engine::Animator>();
            a.SetController(controller);
            a.applyRootMotion = true;
            animators.push_back(&a);
        }
    }
    engine::World world;
    std::shared_ptr<engine::AnimController> controller;
    // Raw pointers to components made in the world above, usable only while it lives.
    std::vector<engine::Animator*> animators;
    std::vector<HitCounter*> counters;
};

void BM_AdvanceTenAnimatorsWithEvents(benchmark::State& state) {
    Fighters f;
    engine::AnimatorSystem& system = engine::AnimatorSystem::Of(f.world);
    for (auto _ : state) {
        // Holds the speed above the 0.1 threshold, so Walk never fades to Idle. It is inside the
        // loop, so its cost is timed too.
        for (engine::Animator* a : f.animators) a->SetFloat("MovementSpeed", 1.0f);
        system.Advance(kFrame);
    }
    // The first counter stands for all ten: 600 hits in 600 iterations gives 600 * 10 / 600 = 10.
    state.counters["events/frame"] = benchmark::Counter(static_cast<double>(f.counters[0]->hits) * kAnimators / state.iterations());
}
BENCHMARK(BM_AdvanceTenAnimatorsWithEvents);

void BM_PoseTenCrossFadingAnimators(benchmark::State& state) {
    Fighters f;
    // Has to name one of the generated triggers, Attack0 to Attack19.
    for (engine::Animator* a : f.animators) a->SetTrigger("Attack3");
    // A single 1/60 s step starts the 0.05 fade without finishing it. The loop never advances
    // time, so the fade stays at that point.
    engine::AnimatorSystem::Of(f.world).Advance(kFrame);
    std::array<glm::mat4, engine::kJointCount> joints;
    for (auto _ : state) {
        for (engine::Animator* a : f.animators) {
            engine::Rig::Evaluate(a->pose(), a->transform().localToWorldMatrix(), joints);
            benchmark::DoNotOptimize(joints);
        }
    }
    // Reads 1 if the first animator is still fading; 0 would mean plain poses were timed.
    state.counters["fading"] = f.animators[0]->IsInTransition();
}
BENCHMARK(BM_PoseTenCrossFadingAnimators);

}  // namespace

// The method name registered below must equal the "method" text in the clip's events.
ALLEY_TYPE(HitCounter)
void HitCounter::Describe(engine::Schema<HitCounter>& s) { s.method("Check4Hit", &HitCounter::Check4Hit); }
