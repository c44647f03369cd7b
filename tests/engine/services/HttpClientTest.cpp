/*
 * Runs HttpClient against a server on loopback and checks how requests succeed, fail, time out and
 * get cancelled. Get returns a request object that owns its transfer, repeated Poll calls on the
 * client move transfers along, and the result is read once isDone holds. Destroying, replacing or
 * cancelling the request ends the transfer, as does destroying the client. Tests that need a
 * transfer in progress use a route that blocks on the server, and wait until heldCount shows that
 * the request has arrived.
 */
#include "engine/services/HttpClient.h"

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/services/LoopbackServer.h"
#include "tests/engine/services/TestPictures.h"

namespace engine {
namespace {
using namespace std::chrono_literals;

// Polls like the frame loop until `done` holds, at most 10 s so a fault cannot hang CTest.
void PollUntil(HttpClient& client, const std::function<bool()>& done) {
    // The condition is tested before each poll, so one that already holds costs no poll. Returning
    // does not prove that it holds, since the limit may have run out; callers check again.
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < limit) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
}

// Returns the result by value, because the request dies with this function. A request still
// running at the limit is reported as a failure here and then cancelled by its destructor.
HttpResult Fetch(HttpClient& client, const std::string& url, const HttpOptions& options = {}) {
    HttpRequest request = client.Get(url, options);
    PollUntil(client, [&] { return request.isDone(); });
    EXPECT_TRUE(request.isDone()) << url;
    return request.result();
}

// A 2048x2048 picture, the largest accepted, that decodes slowly.
const std::string& LargePng() {
    // Encoded once, on the first call, and kept. That call comes from a server thread;
    // initialising a local static is thread-safe in C++.
    static const std::string png = test::EncodePng(2048, 2048, 4, test::Gradient(2048, 2048, 4));
    return png;
}

// A few hundred kilobytes that inflate to far more than any body cap.
const std::string& GzipBomb() {
    static const std::string bomb = [] {
        std::string out;
        httplib::detail::gzip_compressor gzip;
        // One block of 1 MiB, compressed 64 times over into a single stream, makes 64 MiB once
        // inflated. The flag i == 63 marks the last block, without which the gzip stream would
        // have no end.
        const std::string zeros(1 << 20, '\0');
        for (int i = 0; i < 64; ++i) {
            gzip.compress(zeros.data(), zeros.size(), i == 63, [&](const char* data, size_t n) {
                out.append(data, n);
                return true;
            });
        }
        return out;
    }();
    return bomb;
}

// CPU time of the calling thread: what a poll costs the frame, whoever else the machine runs.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds times 1000 plus nanoseconds over a million: 1 s and 500000 ns give 1000.5 ms.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Sets up the routes before starting the server. They cover plain answers, errors, redirects,
    // sizes with and without a declared length, a stall and pictures.
    HttpClientTest() {
        auto& s = loopback.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // A chunked answer declares no length up front, so the client can notice the cap only
        // while bytes arrive. The offset counts the bytes sent so far: 16 chunks of 4096 reach 64
        // KiB, and the next call ends the answer.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 64 * 1024) {
                    sink.done();
                    return true;
                }
                const std::string chunk(4096, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Blocks this handler until the server is released, so the client sees a connection
            // that is open but silent.
            loopback.Hold();
            res.set_content("late", "text/plain");
        });
        s.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::EncodePng(3, 2, 4, test::Gradient(3, 2, 4)), "image/png");
        });
        s.Get("/broken.jpg", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length keeps the zero bytes in the body; a plain C string would end at
            // the first one.
            res.set_content(std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00 this is not a picture", 32), "image/jpeg");
        });
        s.Get("/large.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(LargePng(), "image/png");
        });
        s.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
            // Tells the client to inflate the body, so a small transfer turns into a huge one on
            // its side.
            res.set_header("Content-Encoding", "gzip");
            res.set_content(GzipBomb(), "application/octet-stream");
        });
        loopback.Start();
    }

    test::LoopbackServer loopback;
    // Declared after the server and so destroyed before it: transfers end while the server still
    // exists.
    HttpClient client;
};

TEST_F(HttpClientTest, TextAnswersArriveWhole) {
    struct Case {
        std::string url;
        std::string body;
    };
    // The last address swaps the first four characters, "http", for capitals, since a URL scheme
    // does not depend on case.
    const std::vector<Case> cases = {
        {loopback.Url("/hello"), "hello world"},
        {loopback.Url("/redirect"), "hello world"},
        {"HTTP" + loopback.Url("/hello").substr(4), "hello world"},
    };
    for (const Case& c : cases) {
        const HttpResult result = Fetch(client, c.url);
        EXPECT_TRUE(result.ok) << c.url << ": " << result.error;
        EXPECT_EQ(result.status, 200) << c.url;
        EXPECT_EQ(result.body, c.body) << c.url;
        EXPECT_EQ(result.error, "") << c.url;
    }
    EXPECT_EQ(client.activeCount(), 0u);
}

// A failed status still hands over the body, so a caller can read what the server had to say.
TEST_F(HttpClientTest, ErrorStatusFailsWithStatusAndBody) {
    const HttpResult result = Fetch(client, loopback.Url("/missing"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.body, "not here");
    EXPECT_NE(result.error.find("404"), std::string::npos) << result.error;
}

TEST_F(HttpClientTest, RedirectsAreBoundedAndStayOnTheWeb) {
    HttpOptions options;
    // The loop would never end without a limit. The other route leaves HTTP for a local file, and
    // "root:" in the body would show that the file had been read.
    options.maxRedirects = 3;
    for (const char* path : {"/loop", "/to-file"}) {
        const HttpResult result = Fetch(client, loopback.Url(path), options);
        EXPECT_FALSE(result.ok) << path;
        EXPECT_FALSE(result.error.empty()) << path;
        EXPECT_EQ(result.body.find("root:"), std::string::npos) << path;
    }
}

TEST_F(HttpClientTest, TimeOutFailsWhilePollKeepsReturning) {
    HttpOptions options;
    options.timeoutSeconds = 0.3;
    HttpRequest request = client.Get(loopback.Url("/stall"), options);
    int pollsReturnedWhileServerBusy = 0;
    PollUntil(client, [&] {
        // Runs after each returned poll and counts those made while the server sits on the
        // request. A Poll that waited for the answer would return too rarely to get past one.
        if (!request.isDone() && loopback.heldCount() > 0) ++pollsReturnedWhileServerBusy;
        return request.isDone();
    });
    ASSERT_TRUE(request.isDone());
    EXPECT_FALSE(request.result().ok);
    EXPECT_NE(request.result().error.find("timed out"), std::string::npos) << request.result().error;
    EXPECT_GT(pollsReturnedWhileServerBusy, 1);
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, AnswerOverTheSizeCapIsAbortedAsFailed) {
    struct Case {
        std::string path;
        size_t cap;
        bool ok;
    };
    // The same 64 KiB is sent with and without a declared length. The cap is inclusive: a body of
    // exactly 65536 bytes passes a cap of 65536, while a cap of 1024 aborts it.
    const std::vector<Case> cases = {
        {"/big", 1024, false},
        {"/big-chunked", 1024, false},
        {"/big", 64 * 1024, true},
        {"/big-chunked", 64 * 1024, true},
    };
    for (const Case& c : cases) {
        HttpOptions options;
        options.maxBodyBytes = c.cap;
        const HttpResult result = Fetch(client, loopback.Url(c.path), options);
        EXPECT_EQ(result.ok, c.ok) << c.path << " cap " << c.cap << ": " << result.error;
        // Holds for aborted answers too, so a failed request does not keep more than the cap
        // either.
        EXPECT_LE(result.body.size(), c.cap) << c.path;
        if (!c.ok) {
            EXPECT_NE(result.error.find("larger than " + std::to_string(c.cap)), std::string::npos) << result.error;
        }
    }
}

TEST_F(HttpClientTest, PictureModeDecodesPngToRgba) {
    HttpOptions options;
    options.mode = HttpMode::Image;
    const HttpResult result = Fetch(client, loopback.Url("/picture.png"), options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.image.width, 3);
    EXPECT_EQ(result.image.height, 2);
    // PNG is lossless, so the 3 x 2 x 4 = 24 bytes must come back unchanged. The raw body is left
    // empty in this mode.
    EXPECT_EQ(result.image.pixels, test::Gradient(3, 2, 4));
    EXPECT_TRUE(result.body.empty());
}

TEST_F(HttpClientTest, PictureModeFailsOnWhatDoesNotDecode) {
    HttpOptions options;
    options.mode = HttpMode::Image;
    struct Case {
        std::string path;
        std::string errorStart;
    };
    // The first two arrive with a good status and fail in decoding. For the third the status
    // decides, so the error names 404 and not the text that is no picture.
    const std::vector<Case> cases = {
        {"/broken.jpg", "IMAGE: "},
        {"/hello", "IMAGE: "},
        {"/missing", "HTTP: status 404"},
    };
    for (const Case& c : cases) {
        const HttpResult result = Fetch(client, loopback.Url(c.path), options);
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_TRUE(result.image.empty()) << c.path;
        EXPECT_EQ(result.error.rfind(c.errorStart, 0), 0u) << c.path << ": " << result.error;
    }
}

TEST_F(HttpClientTest, NoPollHoldsAFrameWhileLargeAnswersAreDecoded) {
    HttpOptions picture;
    picture.mode = HttpMode::Image;
    HttpRequest large = client.Get(loopback.Url("/large.png"), picture);
    // Asked for as a picture, but it fails on its inflated size before it gets that far.
    HttpRequest bomb = client.Get(loopback.Url("/bomb"), picture);
    double longestPollMs = 0.0;
    const auto limit = std::chrono::steady_clock::now() + 30s;
    // A loop of its own instead of PollUntil, because the time around Poll alone has to be
    // measured. The 30 s limit allows for encoding and decoding the large picture.
    while (!(large.isDone() && bomb.isDone()) && std::chrono::steady_clock::now() < limit) {
        const double before = ThreadCpuMs();
        client.Poll();
        // Keeps the worst poll and not the average, as a single slow one is enough to drop a
        // frame.
        longestPollMs = std::max(longestPollMs, ThreadCpuMs() - before);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(large.isDone() && bomb.isDone());
    ASSERT_TRUE(large.result().ok) << large.result().error;
    EXPECT_EQ(large.result().image.width, 2048);
    EXPECT_EQ(large.result().image.height, 2048);
    EXPECT_FALSE(bomb.result().ok);
    EXPECT_NE(bomb.result().error.find("larger than"), std::string::npos) << bomb.result().error;
    // Decoding in the poll took 50 ms and more; handing over a result takes microseconds.
    EXPECT_LT(longestPollMs, 2.0);
}

TEST_F(HttpClientTest, OtherAddressesAreRefusedAtOnce) {
    // Covers other schemes, addresses without a scheme, and a space or line break inside the URL.
    // The line break matters most: copied into a request, it would start a header of its own.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "ftp://127.0.0.1/",
        "gopher://127.0.0.1/",
        "javascript:alert(1)",
        "data:text/plain,hi",
        "",
        "127.0.0.1/hello",
        loopback.Url("/hel lo"),
        loopback.Url("/hello\r\nX-Injected: 1"),
    };
    for (const std::string& url : refused) {
        HttpRequest request = client.Get(url);
        // Done without a single Poll: a refused address never becomes a transfer, which is also
        // why activeCount stays at zero.
        EXPECT_TRUE(request.isDone()) << url;
        EXPECT_FALSE(request.result().ok) << url;
        EXPECT_EQ(request.result().error.rfind("HTTP: refused", 0), 0u) << request.result().error;
        // The refused address may contain line breaks, and they must not split the error message
        // when it is logged.
        EXPECT_EQ(request.result().error.find('\n'), std::string::npos) << url;
    }
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheRequestCancelsTheTransfer) {
    {
        HttpRequest request = client.Get(loopback.Url("/stall"));
        // Waits until the server holds the request, so the destructor meets a transfer in full
        // progress and not one yet to start.
        PollUntil(client, [&] { return loopback.heldCount() > 0; });
        ASSERT_EQ(loopback.heldCount(), 1);
        EXPECT_EQ(client.activeCount(), 1u);
    }
    EXPECT_EQ(client.activeCount(), 0u);
    // The client must be able to carry on polling after a request has disappeared.
    client.Poll();
}

TEST_F(HttpClientTest, CancelEndsTheRequestAsFailed) {
    HttpRequest request = client.Get(loopback.Url("/stall"));
    PollUntil(client, [&] { return loopback.heldCount() > 0; });
    request.Cancel();
    EXPECT_TRUE(request.isDone());
    EXPECT_FALSE(request.result().ok);
    EXPECT_EQ(request.result().error, "HTTP: cancelled");
    EXPECT_EQ(client.activeCount(), 0u);
    // Lets the late answer go out after the cancel. The 20 polls give it a chance to arrive, and
    // it must not replace the cancelled result.
    loopback.Release();
    for (int i = 0; i < 20; ++i) client.Poll();
    EXPECT_EQ(request.result().error, "HTTP: cancelled");
}

TEST_F(HttpClientTest, MovedRequestKeepsItsTransfer) {
    std::optional<HttpRequest> owner;
    {
        HttpRequest first = client.Get(loopback.Url("/hello"));
        // The destructor of the moved-from request runs at the end of this block and must not
        // cancel the transfer, which now belongs to owner.
        owner.emplace(std::move(first));
    }
    EXPECT_EQ(client.activeCount(), 1u);
    PollUntil(client, [&] { return owner->isDone(); });
    EXPECT_EQ(owner->result().body, "hello world");

    HttpRequest replaced = client.Get(loopback.Url("/stall"));
    PollUntil(client, [&] { return loopback.heldCount() > 0; });
    // Assigning over a running request cancels it first, so one transfer is active afterwards and
    // not two.
    replaced = client.Get(loopback.Url("/hello"));
    EXPECT_EQ(client.activeCount(), 1u);
    PollUntil(client, [&] { return replaced.isDone(); });
    EXPECT_EQ(replaced.result().body, "hello world");
}

TEST_F(HttpClientTest, RequestOutlivingItsClientReadsCancelled) {
    // A request that never came from a client reads as done and failed, so nobody waits on it
    // forever.
    HttpRequest request;
    EXPECT_TRUE(request.isDone());
    EXPECT_FALSE(request.result().ok);
    {
        // Dies at the end of the block with the transfer still running, so the client has to
        // settle the request before it goes.
        HttpClient shortLived;
        request = shortLived.Get(loopback.Url("/stall"));
        PollUntil(shortLived, [&] { return loopback.heldCount() > 0; });
    }
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.result().error, "HTTP: cancelled");
    // With the client gone there is nothing left to cancel, and the call must not reach for it.
    request.Cancel();
}

}  // namespace
}  // namespace engine
