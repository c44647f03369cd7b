/*
 * Backs the tests that need real files: a TempDir owns a uniquely named folder for its lifetime,
 * and files are written and read back byte for byte. PrefsLines counts everything captured so far,
 * so a caller clears engine::Log before the stretch it wants to judge.
 */
#pragma once
// Helpers for the preference tests: a throw-away folder, whole-file reads and writes, and
// the count of captured "PREFS:" log lines.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace prefs_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "alley-prefs-XXXXXX").string();
        // mkdtemp fills in the trailing X characters in place, so it needs a writable buffer and
        // the final name is read back from it.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline int PrefsLines() {
    const auto& lines = engine::Log::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.rfind("PREFS:", 0) == 0; }));
}

}  // namespace prefs_test
