// The frame of a busy scene, message delivery and world-pose reads in a deep hierarchy.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

class Ticker : public engine::Behaviour {
    ALLEY_COMPONENT(Ticker, Behaviour)

public:
    float value = 0.0f;
    void Update() override { value += 1.0f; }
    void FixedUpdate() override { value += 0.5f; }
    void LateUpdate() override { value -= 0.25f; }
    void Poke() { value += 2.0f; }
};

ALLEY_TYPE(Ticker)
void Ticker::Describe(engine::Schema<Ticker>& s) { s.field("value", &Ticker::value).method("Poke", &Ticker::Poke); }

// 1,000 objects with three behaviours each; frames of 1/60 s, so most frames run one fixed step.
void BM_FrameOf1000Objects(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        auto& go = world.CreateGameObject("o");
        for (int k = 0; k < 3; ++k) go.AddComponent<Ticker>();
    }
    world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

void BM_SendMessageToFiveComponents(benchmark::State& state) {
    engine::World world;
    auto& go = world.CreateGameObject("o");
    for (int k = 0; k < 5; ++k) go.AddComponent<Ticker>();
    for (auto _ : state) go.SendMessage("Poke");
    benchmark::DoNotOptimize(go.GetComponent<Ticker>()->value);
}
BENCHMARK(BM_SendMessageToFiveComponents);

// A chain as deep as a fighter's rig: root, hips, spine, chest, shoulder, arm, forearm, hand.
engine::Transform& DeepChild(engine::World& world, engine::Transform*& root) {
    engine::Transform* t = nullptr;
    for (int depth = 0; depth < 8; ++depth) {
        t = &world.CreateGameObject("joint", t).transform();
        t->SetLocalPosition({0.1f, 0.2f, 0.0f});
        t->SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
        if (depth == 0) root = t;
    }
    return *t;
}

// Reads while nothing moves, as a frame's many readers of one pose do.
void BM_DeepChildWorldPosition(benchmark::State& state) {
    engine::World world;
    engine::Transform* root = nullptr;
    engine::Transform& hand = DeepChild(world, root);
    for (auto _ : state) benchmark::DoNotOptimize(hand.position());
}
BENCHMARK(BM_DeepChildWorldPosition);

// The root moves before every read, so each read recomputes the chain.
void BM_DeepChildWorldPositionAfterRootMove(benchmark::State& state) {
    engine::World world;
    engine::Transform* root = nullptr;
    engine::Transform& hand = DeepChild(world, root);
    float x = 0.0f;
    for (auto _ : state) {
        root->SetLocalPosition({x += 0.001f, 0.0f, 0.0f});
        benchmark::DoNotOptimize(hand.position());
    }
}
BENCHMARK(BM_DeepChildWorldPositionAfterRootMove);

}  // namespace
