#pragma once
// The game itself: the window (or a headless run) from the chosen scene.
struct Options;

int RunGame(const Options& options);
