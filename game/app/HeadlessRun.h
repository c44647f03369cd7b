#pragma once
// `--headless`: the scene stepped by a fixed frame time with nothing drawn, until
// --quit-after (a short demo by default). Also what the window falls back to without a
// display.
struct Options;

// How long a headless run lasts without --quit-after.
inline constexpr double kHeadlessDemoSeconds = 10.0;

int RunHeadless(const Options& options);
