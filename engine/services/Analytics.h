#pragma once
// Custom analytics events, each appended as one JSON line to a file in the data
// directory: {"time": "2024-05-28T10:00:00Z", "event": name, "data": {key: value}}.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Where events go from now on: dataDirectory / kFileName. Empty drops every event.
    static void Init(const std::filesystem::path& dataDirectory);
    static const std::filesystem::path& filePath();

    // False (and one log line) when the line could not be written.
    static bool CustomEvent(std::string_view name, const std::map<std::string, nlohmann::json>& data = {});
};

}  // namespace engine
