#pragma once
// `--headless`: the scene stepped by a fixed frame time with nothing drawn, until
// --quit-after (a short demo by default). With --autoplay on a level the bot plays until
// the result panel shows, prints the result line and the run ends. Also what the window
// falls back to without a display.
struct Options;

// How long a headless run lasts without --quit-after.
inline constexpr double kHeadlessDemoSeconds = 10.0;
// How long the bot may take over a level before the run gives up on a result.
inline constexpr double kLevelPatienceSeconds = 1200.0;

int RunHeadless(const Options& options);
