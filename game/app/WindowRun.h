#pragma once
// The game in its window: real time, every SDL event offered to the window first and the
// rest to the input devices, the world drawn into the window once a frame, presented at
// the GameSettings frame rate. Quits when the window is closed (or at --quit-after).
// Without a display it says so and plays the headless demo instead; a GL context that
// cannot be made is an error. A replay takes no input from the devices and ends when its
// frames are played.
class ReplayPlayer;
struct Options;

int RunWindow(const Options& options, ReplayPlayer* replay = nullptr);
