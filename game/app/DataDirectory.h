#pragma once
// Where saved progress lives: --data-dir, else $XDG_DATA_HOME/alleybrawl, else
// ~/.local/share/alleybrawl. Opening it installs the preference store.
#include <string>

std::string ResolveDataDirectory(const std::string& requested);
// Creates the directory if needed and installs the SQLite preference store in it.
void OpenSavedProgress(const std::string& directory);
