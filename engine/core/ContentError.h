#pragma once
// A content file of ours that does not load: a bug, reported with file, JSON path and reason.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string path, std::string reason)
        : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + reason),
          file_(std::move(file)), path_(std::move(path)), reason_(std::move(reason)) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string path_;
    std::string reason_;
};

}  // namespace engine
