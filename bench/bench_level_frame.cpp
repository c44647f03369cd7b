// One 1280x720 frame of level 1 as the game draws it (street, fighter, enemies, HUD),
// offscreen on this machine's GL, at three moments of the bot's play: the argument is the
// scaled second the level has reached when timing starts. Each iteration steps the level
// one 60 Hz frame (not timed) and draws it, so caches see play as it happens.
//
// Every other frame is drawn straight through and timed whole ("frame_ms" is their
// median wall time, "frame_cpu_ms" the median CPU time of the whole process, rasteriser
// threads included, which a busy machine disturbs less); the frames between finish the GL work after each pass to time the passes one
// by one, and the "*_share" counters are each pass's median part of those frames: cpu
// (building, culling and sorting the lists), shadow, clear (the target's clear; an
// offscreen target has no present), opaque, effects (blended surfaces and particles), ui.
// "draw_calls", "shadow_draw_calls" and "ui_draw_calls" are the median frame's counts.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/time/Clock.h"
#include "game/app/AutoplayBot.h"
#include "game/app/EngineSystems.h"
#include "game/app/HeadlessRun.h"
#include "game/app/LevelSelection.h"
#include "game/app/Options.h"
#include "game/app/Registration.h"
#include "game/app/ScreenshotRun.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

enum Share { kCpu, kShadow, kClear, kOpaque, kEffects, kUi, kShares };
constexpr std::array<const char*, kShares> kShareNames = {"cpu_share",    "shadow_share",  "clear_share",
                                                         "opaque_share", "effects_share", "ui_share"};

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_LevelOneFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    RegisterAllTypes();
    engine::PlayerPrefs::Use(nullptr);
    std::string error;
    engine::WindowSettings settings;
    settings.offscreen = true;
    std::unique_ptr<engine::Window> window = engine::Window::Create(settings, error);
    std::unique_ptr<engine::GlRenderer> renderer =
        window != nullptr ? engine::GlRenderer::Create(window->glInfo().es, error) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Screen::SetSize(engine::Screenshot::kWidth, engine::Screenshot::kHeight);
    engine::RenderTarget target;
    target.Create(engine::Screenshot::kWidth, engine::Screenshot::kHeight);
    engine::RenderSystem system(*renderer);

    Options o;
    o.scene = "1";
    o.mode = 1;
    o.level = 1;
    o.autoplay = true;
    AutoplayBot bot(AutoplayStyle{}, BotMenuChoice(o));
    engine::World world;
    InstallEngineSystems(world, true);
    ApplyLevelSelection(o);
    bot.Attach(world);
    world.scenes().LoadSceneNow(o.scene);
    engine::ManualClock clock(kFrame);
    const auto at = static_cast<double>(state.range(0));
    StepToScaledTime(world, clock, at, at + 120.0);

    bool probing = false;
    Clock::time_point mark;
    std::array<double, kShares> pass{};
    renderer->SetPassListener([&](engine::RenderPass p) {
        if (!probing) return;
        glFinish();
        const Clock::time_point now = Clock::now();
        const Share share = p == engine::RenderPass::Cull     ? kCpu
                            : p == engine::RenderPass::Shadow ? kShadow
                            : p == engine::RenderPass::Clear  ? kClear
                            : p == engine::RenderPass::Opaque ? kOpaque
                                                              : kEffects;
        pass[share] += Seconds(mark, now);
        mark = now;
    });

    std::vector<double> frames;
    std::vector<double> cpu;
    std::array<std::vector<double>, kShares> shares;
    std::vector<double> drawCalls;
    std::vector<double> shadowDrawCalls;
    std::vector<double> uiDrawCalls;
    for (auto _ : state) {
        world.Step(clock.NextFrameSeconds());
        pass = {};
        const Clock::time_point start = Clock::now();
        mark = start;
        const double cpuStart = ProcessCpuSeconds();
        system.Draw(world, target);
        glFinish();
        const Clock::time_point end = Clock::now();
        const double cpuSeconds = ProcessCpuSeconds() - cpuStart;
        const double seconds = Seconds(start, end);
        state.SetIterationTime(seconds);
        if (probing) {
            pass[kUi] = Seconds(mark, end);
            for (int s = 0; s < kShares; ++s) shares[static_cast<size_t>(s)].push_back(pass[static_cast<size_t>(s)] / seconds);
        } else {
            frames.push_back(seconds);
            cpu.push_back(cpuSeconds);
            drawCalls.push_back(system.stats().drawCalls);
            shadowDrawCalls.push_back(system.stats().shadowDrawCalls);
            uiDrawCalls.push_back(system.ui() != nullptr ? system.ui()->stats().drawCalls : 0);
        }
        probing = !probing;
    }
    renderer->SetPassListener({});
    state.counters["frame_ms"] = Median(frames) * 1000.0;
    state.counters["frame_cpu_ms"] = Median(cpu) * 1000.0;
    state.counters["draw_calls"] = Median(drawCalls);
    state.counters["shadow_draw_calls"] = Median(shadowDrawCalls);
    state.counters["ui_draw_calls"] = Median(uiDrawCalls);
    for (int s = 0; s < kShares; ++s) state.counters[kShareNames[static_cast<size_t>(s)]] = Median(shares[static_cast<size_t>(s)]);
}
BENCHMARK(BM_LevelOneFrame)
    ->Arg(3)
    ->Arg(20)
    ->Arg(60)
    ->ArgName("at_s")
    ->Iterations(240)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
