/*
 * Checks that analytics events are written to a file as one JSON object a line and, once an
 * endpoint is set, are also posted to it. The file is the reference throughout: a refused, failing
 * or hanging server must not cost a line or make CustomEvent return false. Analytics holds its
 * directory and endpoint statically, so the fixture points it at a fresh directory before each
 * test and away again afterwards. Posts move forward through the shared HttpClient, so tests that
 * wait for them have to poll it. Handlers run on the server's threads and hand their findings over
 * under a mutex.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"
#include "tests/engine/services/LoopbackServer.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::Clear();
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("alley-analytics-" + std::to_string(getpid()));
        fs::create_directories(dir);
        Analytics::Init(dir);
    }
    void TearDown() override {
        // Endpoint and directory outlive the fixture, so both are replaced before the directory is
        // deleted.
        Analytics::SetEndpoint("");
        Analytics::Init({});
        fs::remove_all(dir);
    }

    // Parses the file line by line. An event broken over two lines makes parse throw and so fails
    // the test; a file that does not exist gives an empty list.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / Analytics::kFileName);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    fs::path dir;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsData) {
    EXPECT_TRUE(Analytics::CustomEvent("acct_Level_Start", {{"level_number", 3}}));
    EXPECT_TRUE(Analytics::CustomEvent("acct_Level_Complete", {{"level_number", 4}, {"mode", "story"}, {"fast", true}}));
    EXPECT_TRUE(Analytics::CustomEvent("no_data"));

    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "acct_Level_Start");
    EXPECT_EQ(lines[0]["data"], nlohmann::json({{"level_number", 3}}));
    EXPECT_EQ(lines[1]["data"], nlohmann::json({{"level_number", 4}, {"mode", "story"}, {"fast", true}}));
    // An event without data still gets an empty object, so readers of the file can rely on the key
    // being there.
    EXPECT_EQ(lines[2]["data"], nlohmann::json::object());
    // The time differs from run to run, so its length is checked and not its value.
    for (const nlohmann::json& line : lines) EXPECT_EQ(line["time"].get<std::string>().size(), 20u) << line;
}

TEST_F(AnalyticsTest, AwkwardTextStaysOnOneValidLine) {
    // The byte C3 opens a two-byte UTF-8 sequence that 28 cannot complete. The JSON library throws
    // on such text by default when writing it out, so the event has to be written in a way that
    // tolerates it.
    EXPECT_TRUE(Analytics::CustomEvent("quote\" and\nnewline", {{"bytes", std::string("bad \xC3\x28 utf8")}}));
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "quote\" and\nnewline");
    EXPECT_TRUE(lines[0]["data"]["bytes"].is_string());
}

TEST_F(AnalyticsTest, WriteFailureLogsOneLine) {
    // Nothing creates this directory, so opening the file fails. The second Init leaves no
    // directory at all, which has its own message. Either way CustomEvent returns false and logs
    // one line.
    Analytics::Init(dir / "no-such-dir");
    EXPECT_FALSE(Analytics::CustomEvent("lost"));
    Analytics::Init({});
    EXPECT_FALSE(Analytics::CustomEvent("lost"));
    ASSERT_EQ(Log::Lines().size(), 2u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(Log::Lines()[0].rfind("ANALYTICS: cannot write", 0), 0u) << Log::Lines()[0];
    EXPECT_EQ(Log::Lines()[1].rfind("ANALYTICS: no data directory", 0), 0u) << Log::Lines()[1];
}

// An analytics server on loopback that keeps what it was sent.
class PostedEvents : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        auto& server = loopback.server();
        // One request a connection, so the server stops at once when the test ends.
        server.set_keep_alive_max_count(1);
        // Runs on a server thread while the test thread may be counting, hence the lock. The parse
        // is told not to throw: a bad body becomes a discarded value, which then fails the
        // comparison in the test.
        server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(nlohmann::json::parse(req.body, nullptr, false));
            contentTypes.push_back(req.get_header_value("Content-Type"));
            res.set_content("{}", "application/json");
        });
        server.Post("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // Points at the recording route, so a client that followed the redirect would leave an
        // entry in received.
        server.Post("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/events"); });
        // Blocks the handler until the test releases it, which keeps the post pending.
        server.Post("/slow", [this](const httplib::Request&, httplib::Response&) { loopback.Hold(); });
        // Started last, when the routes are in place, so no request can meet a half-configured
        // server.
        loopback.Start();
    }

    // Polls like the frame loop until every post is over, at most 10 s.
    static void SettlePosts() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Posts finish only through Poll. If the limit runs out the loop just ends, and the
        // caller's checks report what is missing.
        while (Analytics::pendingPosts() > 0 && std::chrono::steady_clock::now() < limit) {
            HttpClient::Shared().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    size_t Received() {
        std::lock_guard<std::mutex> lock(mutex);
        return received.size();
    }

    test::LoopbackServer loopback;
    std::mutex mutex;
    std::vector<nlohmann::json> received;
    std::vector<std::string> contentTypes;
};

TEST_F(PostedEvents, EachEventIsPostedAsItsOwnLineAndStillWrittenToTheFile) {
    Analytics::SetEndpoint(loopback.Url("/events"));
    EXPECT_TRUE(Analytics::CustomEvent("acct_Level_Start", {{"level_number", 1}}));
    EXPECT_TRUE(Analytics::CustomEvent("acct_Level_Complete", {{"level_number", 1}}));
    SettlePosts();
    ASSERT_EQ(Received(), 2u);
    // Posts run side by side and may arrive in either order.
    std::vector<nlohmann::json> lines = Lines();
    // Both posts have been received by now, so no handler is still appending. Sorting both lists
    // the same way makes the comparison independent of arrival order.
    std::sort(received.begin(), received.end());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(received, lines) << "the server gets exactly the lines of the file";
    for (const std::string& type : contentTypes) EXPECT_EQ(type, "application/json");
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PostedEvents, AFailingEndpointLogsEachFailureAndLosesNoLine) {
    struct Case {
        const char* name;
        std::function<std::string(const test::LoopbackServer&)> url;
    };
    // Four ways to fail: a bad answer, a redirect, no listener, and an address that is not HTTP.
    // The url function receives the server because some of the addresses are built from it.
    const std::vector<Case> cases = {
        {"error status", [](const test::LoopbackServer& l) { return l.Url("/broken"); }},
        {"redirect, not followed", [](const test::LoopbackServer& l) { return l.Url("/moved"); }},
        {"refused connection", [](const test::LoopbackServer&) { return std::string("http://127.0.0.1:1/events"); }},
        {"not http", [](const test::LoopbackServer&) { return std::string("file:///etc/passwd"); }},
    };
    size_t lines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        Analytics::SetEndpoint(c.url(loopback));
        EXPECT_TRUE(Analytics::CustomEvent("acct_Level_Start", {{"level_number", 2}}));
        SettlePosts();
        // The file keeps growing across the cases while the log is cleared for each: after the
        // third case there are three lines in the file but one in the log.
        EXPECT_EQ(Lines().size(), ++lines);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].rfind("ANALYTICS: post failed", 0), 0u) << Log::Lines()[0];
    }
    EXPECT_EQ(Received(), 0u) << "a redirected report goes nowhere else";
}

TEST_F(PostedEvents, AHangingEndpointHoldsNoEventBackAndOnlyABoundedNumberOfPosts) {
    Analytics::SetEndpoint(loopback.Url("/slow"));
    // Three more than may be pending. If the limit were 8, 11 events would put 11 lines in the
    // file, leave 8 posts waiting and log 3 as given up.
    const size_t events = Analytics::kMaxPendingPosts + 3;
    for (size_t i = 0; i < events; ++i) {
        EXPECT_TRUE(Analytics::CustomEvent("acct_Level_Start", {{"level_number", static_cast<int>(i)}}));
        // Polling between events gets the posts under way, so the server really is holding some of
        // them.
        HttpClient::Shared().Poll();
    }
    // Every line is in the file while the server still holds every post it got.
    EXPECT_EQ(Lines().size(), events);
    EXPECT_EQ(Analytics::pendingPosts(), Analytics::kMaxPendingPosts);
    EXPECT_EQ(Log::Lines().size(), 3u) << "one line for each post given up";
    // Lets the blocked handlers return before the fixture is taken down.
    loopback.Release();
}

}  // namespace
}  // namespace engine
