#pragma once
// Small text files of the player's own settings (key bindings, the on-screen layout) in
// one directory the game chooses at start. Until a directory is set nothing is read or
// written, so tests and tools never touch a real player's files by accident.
#include <optional>
#include <string>

namespace engine {

class ConfigFiles {
public:
    static void SetDirectory(std::string directory);
    static const std::string& directory();
    // The directory joined with a file name; empty while no directory is set.
    static std::string PathOf(const std::string& name);

    // The file's text, or nothing when it is absent or no directory is set.
    static std::optional<std::string> Read(const std::string& name);
    // Writes a temporary file next to it, flushes it to disk and renames it over the old
    // one, so a crash leaves either the old text or the new, never half of it. False (and
    // one log line) when it cannot.
    static bool Write(const std::string& name, const std::string& text);
};

}  // namespace engine
