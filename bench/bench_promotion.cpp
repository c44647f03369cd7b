// The boot scene's promotion downloads inside the frame: against a server that accepts
// and never answers, and against one that serves the sample set, every frame of the boot
// and the menu after it stays short. The counter longest_ms is the longest frame seen.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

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

// 12 seconds of frames from the boot scene on: the boot bar, then the menu with its
// house adverts.
void PlayBoot(benchmark::State& state, const std::string& base) {
    engine::Log::SetQuiet(true);
    RegisterAllTypes();
    PromotionConfig::SetBaseOverride(base);
    engine::Reachability::SetOverride(true);
    double longest = 0.0;
    for (auto _ : state) {
        engine::PlayerPrefs::Use(nullptr);
        engine::World world;
        InstallEngineSystems(world, true);
        world.scenes().LoadSceneNow("boot");
        for (int frame = 0; frame < 60 * 12; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            world.Step(1.0 / 60.0);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, ms);
        }
    }
    state.counters["longest_ms"] = longest;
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

}  // namespace
