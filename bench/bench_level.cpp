// Level 1 of the street fight played whole by the autoplay bot, headless at 60 frames a
// second, from loading the scene to the result panel: start panel, every wave, the boss,
// the win fade and the result. Each iteration starts from a fresh in-memory store, so
// every run is a first clear.
//
// "sim_per_wall" is simulated (unscaled) seconds per wall-clock second; "sim_s" the length
// of the level in simulated seconds; "peak_rss_mb" the benchmark process's peak resident
// memory so far.
//
// BM_LevelOneSteadyAllocations plays the same level and counts heap allocations per frame
// in steady play: frames 600 to 1200, after the first wave has come, with the bot fighting.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/AutoplayBot.h"
#include "game/app/EngineSystems.h"
#include "game/app/HeadlessRun.h"
#include "game/app/LevelResult.h"
#include "game/app/LevelSelection.h"
#include "game/app/Options.h"
#include "game/app/Registration.h"
#include "tests/support/CountingAllocator.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The level's scene loaded with the bot attached, as a headless autoplay run starts it.
class BotLevel {
public:
    BotLevel() {
        engine::PlayerPrefs::Use(nullptr);
        Options o;
        o.scene = "1";
        o.mode = 1;
        o.level = 1;
        InstallEngineSystems(world_, true);
        ApplyLevelSelection(o);
        bot_.Attach(world_);
        world_.scenes().LoadSceneNow(o.scene);
    }
    void Step() { world_.Step(kFrame); }
    double seconds() { return world_.time().unscaledTime; }

private:
    AutoplayBot bot_;
    engine::World world_;
};

// Plays the level once; the simulated seconds it took, or nothing without a result.
std::optional<double> PlayLevelOne() {
    BotLevel level;
    LevelResult result;
    while (level.seconds() < kLevelPatienceSeconds) {
        level.Step();
        if (result.Shown()) return level.seconds();
    }
    return std::nullopt;
}

void BM_LevelOneByTheBot(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    RegisterAllTypes();
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<double> seconds = PlayLevelOne();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!seconds) {
            state.SkipWithError("the level showed no result");
            return;
        }
        simulated += *seconds;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_per_wall"] = simulated / wall;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LevelOneByTheBot)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LevelOneSteadyAllocations(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    RegisterAllTypes();
    constexpr int kWarmFrames = 600;
    constexpr int kCountedFrames = 600;
    long counted = 0;
    for (auto _ : state) {
        BotLevel level;
        for (int i = 0; i < kWarmFrames; ++i) level.Step();
        counting_allocator::allocations = 0;
        counting_allocator::counting = true;
        for (int i = 0; i < kCountedFrames; ++i) level.Step();
        counting_allocator::counting = false;
        counted += counting_allocator::allocations.load();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(counted) / static_cast<double>(kCountedFrames * state.iterations());
}
BENCHMARK(BM_LevelOneSteadyAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
