#include "engine/services/Analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/services/PrintableText.h"

namespace engine {
namespace {
std::filesystem::path& Path() {
    static std::filesystem::path path;
    return path;
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
}  // namespace

void Analytics::Init(const std::filesystem::path& dataDirectory) {
    Path() = dataDirectory.empty() ? std::filesystem::path() : dataDirectory / kFileName;
}

const std::filesystem::path& Analytics::filePath() { return Path(); }

bool Analytics::CustomEvent(std::string_view name, const std::map<std::string, nlohmann::json>& data) {
    const std::filesystem::path& path = Path();
    if (path.empty()) {
        Log::Warning("ANALYTICS: no data directory; event '" + PrintableText(name) + "' dropped");
        return false;
    }
    nlohmann::json line = {{"time", UtcNow()}, {"event", std::string(name)}, {"data", nlohmann::json::object()}};
    for (const auto& [key, value] : data) line["data"][key] = value;
    // Names and values may come from downloads; bytes that are not UTF-8 are replaced
    // rather than failing the event.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::FILE* file = std::fopen(path.c_str(), "a");
    bool written = false;
    int error = errno;
    if (file) {
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        error = errno;
        if (std::fclose(file) != 0 && written) {
            written = false;
            error = errno;
        }
    }
    if (!written) Log::Warning("ANALYTICS: cannot write " + path.string() + ": " + std::strerror(error));
    return written;
}

}  // namespace engine
