// Changes of scene through the loading screen, and memory over many levels in one run.
//
// BM_SceneChange: the menu starting level 1 and the level's Home going back, each through
// its loading screen, stepped headless at 60 frames a second. "change_ms" is the wall time
// of all frames from the press to the first frame of the new scene (the loading work plus
// the screen's short hold at 99%), "max_frame_ms" the longest of those frames; both are
// medians over the iterations. Targets: change_ms <= 100, max_frame_ms <= 33.
//
// BM_LevelsInOneRun: the real executable plays --levels 100 headless from boot in a fresh
// data directory; its resident memory is read each time a result line appears.
// "rss_growth_kb" is the memory after the last level minus after level 5 (target <= 1024);
// the curve goes to standard error every ten levels. With idle 1 the bot stands still, so
// every level is lost and restarted: the same level each time, which tells growth that
// comes with the bigger later levels from growth that stays behind.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/progression/main_menu_1.h"

extern char** environ;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameLimit = 600;

struct Change {
    double totalMs = 0.0;
    double maxFrameMs = 0.0;
};

// Steps until the named scene is active and has run one frame.
Change StepInto(engine::World& world, const std::string& scene) {
    Change c;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        const bool arrived = world.scenes().activeSceneName() == scene;
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        c.totalMs += ms;
        c.maxFrameMs = std::max(c.maxFrameMs, ms);
        if (arrived) return c;
    }
    c.totalMs = -1.0;
    return c;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_SceneChange(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    RegisterAllTypes();
    const bool toLevel = state.range(0) == 0;
    std::vector<double> totals, maxima;
    for (auto _ : state) {
        state.PauseTiming();
        engine::PlayerPrefs::Use(nullptr);
        engine::PlayerPrefs::SetInt("language_selected", 1);
        main_menu_1::coming_from_inner_scene = false;
        engine::World world;
        InstallEngineSystems(world, true);
        world.scenes().LoadSceneNow(toLevel ? "main_menu" : "1");
        for (int i = 0; i < 10; ++i) world.Step(kFrame);
        state.ResumeTiming();
        if (toLevel) {
            engine::GameObject::Find("MainMenuCanvas")->GetComponent<main_menu_1>()->level_btn_pressed(1);
        } else {
            engine::GameObject* loading = nullptr;
            for (const auto& g : world.objects()) {
                if (g->name == "LoadingPanel") loading = g.get();
            }
            loading->SetActive(true);
            loading->SendMessage("start_loading", std::string("main_menu"));
        }
        const Change c = StepInto(world, toLevel ? "1" : "main_menu");
        if (c.totalMs < 0.0) {
            state.SkipWithError("the scene never changed");
            return;
        }
        totals.push_back(c.totalMs);
        maxima.push_back(c.maxFrameMs);
    }
    state.counters["change_ms"] = Median(totals);
    state.counters["max_frame_ms"] = Median(maxima);
}
BENCHMARK(BM_SceneChange)->Arg(0)->Arg(1)->ArgName("level_to_menu")->Unit(benchmark::kMillisecond)->Iterations(7);

long ResidentKb(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_LevelsInOneRun(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const bool idle = state.range(1) != 0;
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "alleybrawl";
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("alley-bench-levels-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string count = std::to_string(levels);
        const std::string dir = data.string();
        std::vector<std::string> args = {game.string(), "--headless", "--autoplay", "--mode", "1", "--levels", count,
                                         "--fixed-dt", "0.0166667", "--data-dir", dir};
        if (idle) args.emplace_back("--autoplay-idle");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        std::vector<long> rss;
        char buf[512];
        while (std::fgets(buf, sizeof buf, lines)) {
            if (std::string(buf).rfind("RESULT:", 0) != 0) continue;
            rss.push_back(ResidentKb(pid));
            if (rss.size() % 10 == 0 || rss.size() == 5) std::fprintf(stderr, "level %zu: %ld kB\n", rss.size(), rss.back());
        }
        std::fclose(lines);
        int status = 0;
        waitpid(pid, &status, 0);
        std::filesystem::remove_all(data);
        if (static_cast<int>(rss.size()) < levels || rss.size() < 5) {
            state.SkipWithError("the run showed fewer results than levels");
            return;
        }
        state.counters["rss_level5_kb"] = static_cast<double>(rss[4]);
        state.counters["rss_last_kb"] = static_cast<double>(rss.back());
        state.counters["rss_growth_kb"] = static_cast<double>(rss.back() - rss[4]);
    }
}
BENCHMARK(BM_LevelsInOneRun)
    ->Args({100, 0})
    ->Args({100, 1})
    ->ArgNames({"levels", "idle"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
