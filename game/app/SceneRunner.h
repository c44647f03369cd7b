#pragma once
// `alleybrawl run-scene FILE`: loads one scene file headless, feeds a script of input,
// steps it and prints the log and, with --dump, the state as one JSON document.
struct Options;

int RunScene(const Options& options);
