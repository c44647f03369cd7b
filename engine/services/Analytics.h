#pragma once
// Custom analytics events, each appended as one JSON line to a file in the data
// directory: {"time": "2024-05-28T10:00:00Z", "event": name, "data": {key: value}}.
// With an endpoint set, each line is also posted there through the asynchronous HTTP
// client: the file is written first, so an endpoint that fails or hangs loses nothing
// and no frame waits for it.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Posts allowed in flight; a newer event past this cancels the oldest post.
    static constexpr size_t kMaxPendingPosts = 16;

    // Where events go from now on: dataDirectory / kFileName. Empty drops every event.
    static void Init(const std::filesystem::path& dataDirectory);
    static const std::filesystem::path& filePath();

    // An http(s) address that receives every event as a POST of its JSON line; empty
    // (the default) keeps events in the file only. Posts still in flight are cancelled.
    static void SetEndpoint(std::string_view url);
    static const std::string& endpoint();
    // Posts not finished yet; finished ones are collected here, a failure logged once.
    static size_t pendingPosts();

    // False (and one log line) when the line could not be written.
    static bool CustomEvent(std::string_view name, const std::map<std::string, nlohmann::json>& data = {});
};

}  // namespace engine
