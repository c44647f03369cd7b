/*
 * Builds a list of candidate directories and takes the first one that holds scenes. The paths
 * looked at are returned too, so a caller can report them when none fits.
 */
#include "game/app/ContentDirectory.h"

#include <cstdlib>

namespace {

// A directory counts as the game's content when it holds the scenes.
bool HoldsContent(const std::filesystem::path& dir) {
    // With an error code, a missing or unreadable path counts as no content instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory(dir / "scenes", ec);
}

}  // namespace

ContentSearch FindContentDirectory(const std::string& requested, const std::filesystem::path& executable) {
    std::vector<std::filesystem::path> candidates;
    const char* env = std::getenv("ALLEYBRAWL_CONTENT_DIR");
    if (!requested.empty()) {
        candidates.push_back(requested);
    } else if (env != nullptr && *env != '\0') {
        candidates.push_back(env);
    } else {
        const std::filesystem::path dir = executable.parent_path();
        // For /usr/bin/alleybrawl this normalizes to /usr/share/alleybrawl/content.
        candidates.push_back(dir / ".." / "share" / "alleybrawl" / "content");
        candidates.push_back(dir / "content");
#ifdef ALLEY_CONTENT_DIR
        candidates.push_back(ALLEY_CONTENT_DIR);
#endif
    }
    ContentSearch search;
    for (const std::filesystem::path& c : candidates) {
        // Recorded before the test, so a successful search has its winner as the last entry.
        search.tried.push_back(c.lexically_normal().string());
        if (HoldsContent(c)) {
            search.directory = search.tried.back();
            break;
        }
    }
    return search;
}

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    return std::filesystem::absolute(argv0 != nullptr ? argv0 : "", ec);
}
