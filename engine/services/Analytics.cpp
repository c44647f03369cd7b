/*
 * Turns each custom event into one JSON line, appends it to the data file and, with an endpoint
 * set, hands the same line to the shared HTTP client. The path, endpoint and pending posts share
 * one static State. Init has to come first, because without a path an event is dropped before it
 * reaches either place. Finished posts are swept out when a new one is made or the count is asked
 * for.
 */
#include "engine/services/Analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>

#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PrintableText.h"

namespace engine {
namespace {
// An analytics server that answers slowly holds a post this long at most.
constexpr double kPostTimeoutSeconds = 10.0;
// What an analytics server may answer; the answer is not read.
constexpr size_t kPostAnswerBytes = 64u * 1024u;

// The oldest post is at the front. Dropping a request from the queue cancels it if it is still in
// flight.
struct State {
    std::filesystem::path path;
    std::string endpoint;
    std::deque<HttpRequest> posts;
};

State& Service() {
    static State state;
    return state;
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void CollectFinishedPosts() {
    std::deque<HttpRequest>& posts = Service().posts;
    std::erase_if(posts, [](const HttpRequest& post) {
        if (!post.isDone()) return false;
        if (!post.result().ok) Log::Warning("ANALYTICS: post failed, the event stays in the file: " + post.result().error);
        return true;
    });
}

void Post(const std::string& line) {
    State& state = Service();
    CollectFinishedPosts();
    // Finished posts were swept out just before, so only unfinished ones count: with 16 pending
    // the oldest goes and the new one makes 16 again.
    if (state.posts.size() >= Analytics::kMaxPendingPosts) {
        Log::Warning("ANALYTICS: endpoint too slow; oldest post cancelled, the event stays in the file");
        state.posts.pop_front();
    }
    HttpOptions options;
    options.timeoutSeconds = kPostTimeoutSeconds;
    options.maxBodyBytes = kPostAnswerBytes;
    options.maxRedirects = 0;
    state.posts.push_back(HttpClient::Shared().Post(state.endpoint, line, "application/json", options));
}

bool Append(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    bool written = false;
    // errno is copied straight after each call, before another call can change it.
    int error = errno;
    if (file) {
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        error = errno;
        // Buffered bytes may reach the disk only at the close, so a full disk can show up here
        // first. An earlier write error keeps its own code.
        if (std::fclose(file) != 0 && written) {
            written = false;
            error = errno;
        }
    }
    if (!written) Log::Warning("ANALYTICS: cannot write " + path.string() + ": " + std::strerror(error));
    return written;
}
}  // namespace

// An empty directory must stay an empty path: joined with the file name it would become a relative
// path in the working directory.
void Analytics::Init(const std::filesystem::path& dataDirectory) {
    Service().path = dataDirectory.empty() ? std::filesystem::path() : dataDirectory / kFileName;
}

const std::filesystem::path& Analytics::filePath() { return Service().path; }

void Analytics::SetEndpoint(std::string_view url) {
    State& state = Service();
    // The pending posts were meant for the old address.
    state.posts.clear();
    state.endpoint = std::string(url);
}

const std::string& Analytics::endpoint() { return Service().endpoint; }

size_t Analytics::pendingPosts() {
    CollectFinishedPosts();
    return Service().posts.size();
}

bool Analytics::CustomEvent(std::string_view name, const std::map<std::string, nlohmann::json>& data) {
    const State& state = Service();
    if (state.path.empty()) {
        Log::Warning("ANALYTICS: no data directory; event '" + PrintableText(name) + "' dropped");
        return false;
    }
    // Starting data as an object makes an event without values write {} rather than null.
    nlohmann::json line = {{"time", UtcNow()}, {"event", std::string(name)}, {"data", nlohmann::json::object()}};
    for (const auto& [key, value] : data) line["data"][key] = value;
    // Names and values may come from downloads; bytes that are not UTF-8 are replaced
    // rather than failing the event.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Line breaks inside values are escaped by the dump, so one event stays one line. The post
    // goes out even when the append failed; the return value speaks for the file only.
    const bool written = Append(state.path, text + "\n");
    if (!state.endpoint.empty()) Post(text);
    return written;
}

}  // namespace engine
