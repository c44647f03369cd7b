#pragma once
// The game itself: the window, a screenshot taken offscreen, or a headless run, from the
// chosen scene. Without a display the window gives way to the headless demo.
struct Options;

int RunGame(const Options& options);
