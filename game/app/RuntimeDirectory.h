#pragma once
// Display and sound libraries look for their sockets in $XDG_RUNTIME_DIR and print an
// "error:" line of their own when it is missing, as on a machine with no session. Pointing
// it at a private directory keeps that line out of the game's output; no server is found
// there, which is the truth on such a machine.
#include <string>

// Leaves a usable $XDG_RUNTIME_DIR alone; otherwise sets it to <tmp>/alleybrawl-runtime-<uid>
// (made with mode 0700 and kept only while it is ours). Returns the directory in use, or
// empty when none could be set.
std::string EnsureRuntimeDirectory();
