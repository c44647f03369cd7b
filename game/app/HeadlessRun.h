#pragma once
// `--headless`: the scene stepped by a fixed frame time with nothing drawn, until
// --quit-after (a short demo by default). With --autoplay from boot, the menu or a level
// the bot plays --levels levels, printing one result line each, and the run ends. With a
// replay it plays the recorded frames and says whether they played as recorded. Also what
// the window falls back to without a display.
#include "game/app/AutoplayMenu.h"

class ReplayPlayer;
struct Options;

// How long a headless run lasts without --quit-after.
inline constexpr double kHeadlessDemoSeconds = 10.0;
// How long the bot may take over a level before the run gives up on a result.
inline constexpr double kLevelPatienceSeconds = 1200.0;

int RunHeadless(const Options& options, ReplayPlayer* replay = nullptr);

// What the bot picks in the menu, from --mode, --level and --levels.
MenuChoice BotMenuChoice(const Options& options);
