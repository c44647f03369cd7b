#pragma once
// Where saved progress lives: --data-dir, else $XDG_DATA_HOME/alleybrawl, else
// ~/.local/share/alleybrawl. Opening it installs the preference store.
#include <string>

std::string ResolveDataDirectory(const std::string& requested);
// Where the player's own settings files live (keys, on-screen layout), kept apart from
// saved progress so a person can find and edit them: $XDG_CONFIG_HOME/alleybrawl, else
// ~/.config/alleybrawl.
std::string ResolveConfigDirectory();
// Creates the directory if needed and installs the SQLite preference store in it.
void OpenSavedProgress(const std::string& directory);
