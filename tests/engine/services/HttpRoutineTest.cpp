// Downloads as the game uses them: a timed routine owns its request and waits on it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/services/HttpClient.h"
#include "engine/time/Coroutine.h"
#include "tests/engine/services/LoopbackServer.h"

namespace services_test {

// An empty component: it adds no behaviour and serves only as the owner that the tests start and
// stop routines on.
class Downloader : public engine::Behaviour {
    ALLEY_COMPONENT(Downloader, Behaviour)
};

}  // namespace services_test

ALLEY_TYPE(services_test::Downloader)
void services_test::Downloader::Describe(engine::Schema<Downloader>&) {}

namespace engine {
namespace {
using services_test::Downloader;

// The url is taken by value so that the routine keeps its own copy after the caller's temporary is
// gone. The client and body are references and must outlive the routine. The request is a local of
// the routine, so it lasts as long as the routine does. On failure the error text goes into body,
// which ends the caller's wait and shows up in its comparison.
Routine Download(HttpClient& client, std::string url, std::string& body) {
    HttpRequest request = client.Get(url);
    co_await WaitUntil{[&request] { return request.isDone(); }};
    body = request.result().ok ? request.result().body : request.result().error;
}

class HttpRoutineTest : public ::testing::Test {
protected:
    HttpRoutineTest() {
        Log::SetQuiet(true);
        loopback.server().Get("/list", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("a,b,c", "text/plain");
        });
        loopback.server().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            loopback.Hold();
            res.set_content("late", "text/plain");
        });
        loopback.Start();
        client.PollEachFrame(world);
        downloader = &world.CreateGameObject("ads").AddComponent<Downloader>();
    }

    // Frames of 20 ms of real time until done, at most 10 s.
    void StepUntil(const std::function<bool()>& done) {
        // Running out of time is not reported here: the loop just ends, and the caller's own
        // checks then fail. The short sleep gives the server and client time to work between
        // frames.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            world.Step(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Members are destroyed from last to first, so the world goes before the client, and the
    // server outlives both.
    test::LoopbackServer loopback;
    HttpClient client;
    World world;
    Downloader* downloader = nullptr;
};

TEST_F(HttpRoutineTest, RoutineResumesWhenItsDownloadArrives) {
    std::string body;
    StartCoroutine(*downloader, Download(client, loopback.Url("/list"), body));
    StepUntil([&] { return !body.empty(); });
    EXPECT_EQ(body, "a,b,c");
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpRoutineTest, StoppingOrDeactivatingTheRoutineCancelsItsDownload) {
    const std::vector<std::function<void()>> stops = {
        [&] { StopAllCoroutines(*downloader); },
        [&] { downloader->gameObject().SetActive(false); },
    };
    for (size_t i = 0; i < stops.size(); ++i) {
        // Undoes a deactivation from an earlier pass, so the stops can be listed in any order.
        downloader->gameObject().SetActive(true);
        std::string body;
        StartCoroutine(*downloader, Download(client, loopback.Url("/stall"), body));
        // The held count never goes down, so pass 0 waits for 1 and pass 1 for 2. Once it is
        // reached, the request is known to be in the handler.
        StepUntil([&] { return loopback.heldCount() > static_cast<int>(i); });
        ASSERT_EQ(client.activeCount(), 1u) << i;
        stops[i]();
        // Checked before another frame runs, so the cancellation has to happen within the stop
        // itself. The extra frame afterwards would let a surviving routine write its result or
        // error into body.
        EXPECT_EQ(client.activeCount(), 0u) << i;
        world.Step(0.02);
        EXPECT_EQ(body, "") << i;
    }
}

}  // namespace
}  // namespace engine
