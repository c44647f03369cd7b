#pragma once
// Where the game's content lives, so a built or installed game can be moved. An explicit
// choice (--content-dir, else $ALLEYBRAWL_CONTENT_DIR) is the only candidate; otherwise the
// first of <exe dir>/../share/alleybrawl/content (installed), <exe dir>/content (a copy
// beside the program) and the source tree's content/ (running from the build tree).
#include <filesystem>
#include <string>
#include <vector>

struct ContentSearch {
    std::string directory;           // empty when no candidate holds scenes/
    std::vector<std::string> tried;  // in the order they were looked at
};

ContentSearch FindContentDirectory(const std::string& requested, const std::filesystem::path& executable);
// The running program's own file (argv0 only where /proc is missing).
std::filesystem::path ExecutablePath(const char* argv0);
