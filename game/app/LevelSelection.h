#pragma once
// `--mode` and `--level`: a level started straight from the command line plays the game
// mode and level the menu would otherwise have chosen.
struct Options;

// Writes the chosen mode and level (those given) into the selection record; needs a world.
void ApplyLevelSelection(const Options& options);
