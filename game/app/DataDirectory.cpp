/*
 * Picks the directories for saved progress and settings from the environment and opens the
 * preference store.
 */
#include "game/app/DataDirectory.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefStore.h"

std::string ResolveDataDirectory(const std::string& requested) {
    if (!requested.empty()) return requested;
    // A variable that is set but empty counts as unset, so the path cannot become /alleybrawl by
    // accident.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/alleybrawl";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/alleybrawl";
    // With neither variable the directory is relative to the working directory.
    return ".alleybrawl";
}

std::string ResolveConfigDirectory() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/alleybrawl";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/alleybrawl";
    return ".alleybrawl";
}

void OpenSavedProgress(const std::string& directory) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    // A failure here is only logged; the store is installed regardless.
    if (ec) engine::Log::Warning("PREFS: cannot create " + directory + ": " + ec.message());
    engine::PlayerPrefs::Use(std::make_unique<engine::SqlitePrefStore>(directory + "/prefs.sqlite"));
}
