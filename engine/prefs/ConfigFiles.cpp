/*
 * Reads and replaces whole text files under one process-wide directory. Both Read and Write go
 * through PathOf and stop at an empty path before touching the disk. Write reports each later
 * failure through Fail, after removing any temporary file it had opened.
 */
#include "engine/prefs/ConfigFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string& Directory() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static std::string dir;
    return dir;
}

bool Fail(const std::string& path, const std::string& why) {
    Log::Warning("CONFIG: cannot write " + path + ": " + why);
    return false;
}
}  // namespace

void ConfigFiles::SetDirectory(std::string directory) { Directory() = std::move(directory); }

const std::string& ConfigFiles::directory() { return Directory(); }

std::string ConfigFiles::PathOf(const std::string& name) { return Directory().empty() ? "" : Directory() + "/" + name; }

std::optional<std::string> ConfigFiles::Read(const std::string& name) {
    const std::string path = PathOf(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ConfigFiles::Write(const std::string& name, const std::string& text) {
    const std::string path = PathOf(name);
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(Directory(), ec);
    if (ec) return Fail(path, ec.message());
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(path, std::strerror(errno));
    size_t done = 0;
    // write may take fewer bytes than offered, so each pass goes on from done: if 4096 of 10000
    // bytes go out, the next call offers the remaining 5904.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal came before any byte was written, so the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Copied before close and unlink, which may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return Fail(path, why);
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const std::string why = synced ? "" : std::strerror(errno);
    ::close(fd);
    // The rename waits for a successful fsync, so text that may not be on disk never replaces the
    // old file. Both paths share a directory, which lets rename swap them in one step.
    if (!synced || ::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = synced ? std::strerror(errno) : why;
        ::unlink(temp.c_str());
        return Fail(path, reason);
    }
    return true;
}

}  // namespace engine
