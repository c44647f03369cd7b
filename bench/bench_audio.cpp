// Making sounds: a scene load synthesises every clip it names, so these costs add to
// loading; playing goes through a source and the device every time a blow lands.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundDefinitionParser.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

void Synthesise(benchmark::State& state, const char* name) {
    const engine::SoundDefinition def =
        engine::SoundDefinitionParser::ParseFile(engine::Content::Path(std::string("audio/") + name + ".json"));
    for (auto _ : state) {
        engine::AudioClip clip = engine::SoundSynthesizer::Render(def);
        benchmark::DoNotOptimize(clip.samples().data());
    }
}

void BM_SynthesisePunch(benchmark::State& state) { Synthesise(state, "punch1"); }
void BM_SynthesiseCrowdLoop(benchmark::State& state) { Synthesise(state, "crowd_murmur"); }
void BM_SynthesiseFightMusic(benchmark::State& state) { Synthesise(state, "fight_music"); }
BENCHMARK(BM_SynthesisePunch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SynthesiseCrowdLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesiseFightMusic)->Unit(benchmark::kMillisecond);

// Every shipped definition, parsed and rendered, as a level start does once.
void BM_SynthesiseEveryShippedSound(benchmark::State& state) {
    std::vector<engine::SoundDefinition> defs;
    for (const auto& e : std::filesystem::directory_iterator(engine::Content::Path("audio"))) {
        if (e.path().extension() == ".json") defs.push_back(engine::SoundDefinitionParser::ParseFile(e.path().string()));
    }
    for (auto _ : state) {
        for (const auto& def : defs) benchmark::DoNotOptimize(engine::SoundSynthesizer::Render(def).samples().data());
    }
    state.counters["sounds"] = static_cast<double>(defs.size());
}
BENCHMARK(BM_SynthesiseEveryShippedSound)->Unit(benchmark::kMillisecond);

// A positional one-shot on the null device, as each hit does.
void BM_PositionalOneShot(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::NullAudioDevice& device = engine::AudioSystem::UseNullDevice();
    engine::World world;
    auto& go = world.CreateGameObject("Enemy");
    auto& source = go.AddComponent<engine::AudioSource>();
    source.spatialBlend = 1.0f;
    source.minDistance = 4.0f;
    const auto clip = std::make_shared<engine::AudioClip>("hit", 44100, std::vector<float>(4410, 0.1f));
    for (auto _ : state) {
        source.PlayOneShot(clip, 1.0f);
        source.Stop();
    }
    benchmark::DoNotOptimize(device.plays().size());
}
BENCHMARK(BM_PositionalOneShot);

}  // namespace
