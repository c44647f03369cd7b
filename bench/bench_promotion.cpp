// The boot scene's promotion downloads inside the frame: against a server that accepts
// and never answers, and against one that serves the sample set, every frame of the boot
// and the menu after it stays short (main-thread CPU time). Counters: the longest frame of the boot scene (its
// downloads in flight), of the menu after it (its house adverts), and the frame that
// swaps the scenes (loading the menu, not the downloads).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Reachability.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/promotion/PromotionConfig.h"
#include "tests/game/promotion/PromoSite.h"

namespace {

// A loopback port that accepts connections and never says a word.
class SilentServer {
public:
    SilentServer() {
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(socket_, reinterpret_cast<sockaddr*>(&address), length);
        listen(socket_, 64);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { close(socket_); }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// CPU time of the main thread: what a frame costs, whatever else the machine runs.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// 12 seconds of frames from the boot scene on: the boot bar, then the menu with its
// house adverts.
void PlayBoot(benchmark::State& state, const std::string& base, bool online = true) {
    engine::Log::SetQuiet(true);
    RegisterAllTypes();
    PromotionConfig::SetBaseOverride(base);
    engine::Reachability::SetOverride(online);
    double boot = 0.0, menu = 0.0, swap = 0.0;
    for (auto _ : state) {
        engine::PlayerPrefs::Use(nullptr);
        engine::World world;
        InstallEngineSystems(world, true);
        world.scenes().LoadSceneNow("boot");
        // The advert question answered, so the loading bar runs and the menu follows.
        if (engine::GameObject* boot = engine::GameObject::Find("Boot")) boot->SendMessage("yes_consent", true);
        for (int frame = 0; frame < 60 * 12; ++frame) {
            const std::string before = world.scenes().activeSceneName();
            const double start = ThreadCpuMs();
            world.Step(1.0 / 60.0);
            const double ms = ThreadCpuMs() - start;
            double& slot = world.scenes().activeSceneName() != before ? swap : (before == "boot" ? boot : menu);
            slot = std::max(slot, ms);
        }
    }
    state.counters["boot_longest_ms"] = boot;
    state.counters["menu_longest_ms"] = menu;
    state.counters["scene_swap_ms"] = swap;
    PromotionConfig::SetBaseOverride("");
    engine::Reachability::SetOverride(std::nullopt);
}

void BM_BootWithSilentPromotionServer(benchmark::State& state) {
    SilentServer server;
    PlayBoot(state, server.Base());
}
BENCHMARK(BM_BootWithSilentPromotionServer)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BootWithSampleServer(benchmark::State& state) {
    promo_test::PromoSite site;
    site.Start();
    PlayBoot(state, site.Base());
}
BENCHMARK(BM_BootWithSampleServer)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same boot with no download at all: what the scenes cost by themselves.
void BM_BootOffline(benchmark::State& state) { PlayBoot(state, "http://127.0.0.1:9/", false); }
BENCHMARK(BM_BootOffline)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
