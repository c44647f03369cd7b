#pragma once
// A settings directory of the test's own for the player's files (keys, touch layout),
// emptied before and removed after, so no test reads or writes a real player's files.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/ConfigFiles.h"

class PlayerConfigDirectory {
public:
    explicit PlayerConfigDirectory(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("alley-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        engine::ConfigFiles::SetDirectory(path_.string());
    }
    ~PlayerConfigDirectory() {
        engine::ConfigFiles::SetDirectory("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(path_ / file);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories(path_);
        std::ofstream(path_ / file) << text;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
