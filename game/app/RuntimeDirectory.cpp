/*
 * Finds or makes a runtime directory for the process and publishes it through the environment.
 */
#include "game/app/RuntimeDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Ours, a directory, and closed to everyone else: what the libraries expect of it.
bool IsPrivateDirectory(const std::string& dir) {
    // Using lstat means a symbolic link under this name is judged as a link and refused.
    struct stat st {};
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

}  // namespace

std::string EnsureRuntimeDirectory() {
    if (const char* current = std::getenv("XDG_RUNTIME_DIR"); current && current[0] == '/') {
        struct stat st {};
        if (::stat(current, &st) == 0 && S_ISDIR(st.st_mode)) return current;
    }
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) return "";
    const std::string dir = (tmp / ("alleybrawl-runtime-" + std::to_string(::getuid()))).string();
    ::mkdir(dir.c_str(), 0700);
    // The result of mkdir is not needed: a directory left by an earlier run is accepted if it
    // passes this check.
    if (!IsPrivateDirectory(dir)) return "";
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    return dir;
}
