#pragma once
// The command line of alleybrawl (see the README).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/Screenshot.h"

struct Options {
    // Game.
    // The first screen; "1" starts the level scene directly (with --mode/--level).
    std::string scene = "boot";
    bool headless = false;
    bool autoplay = false;
    bool autoplayIdle = false;  // the bot starts the level and then stands still
    uint64_t seed = 1;
    std::string dataDir;  // empty: $XDG_DATA_HOME/alleybrawl
    std::string contentDir;  // empty: looked for (see ContentDirectory.h)
    std::string promoUrl;    // empty: the configured promotion and country servers
    std::optional<double> fixedDt;
    std::string screenshot;
    std::pair<int, int> screenshotSize{engine::Screenshot::kWidth, engine::Screenshot::kHeight};
    double screenshotAt = 0.0;
    std::optional<double> quitAfter;
    int mode = 0;   // 0: keep the selection record's value
    int level = 0;
    int levels = 1;  // levels the bot plays in one run
    std::string audioOut;  // headless: the whole mix of the run is written here as a WAV
    std::string record;    // the run is written here as a replay file when it ends
    std::string replay;    // a replay file to play instead of taking input

    // run-scene.
    bool runScene = false;
    std::string sceneFile;
    int frames = 1;
    std::string inputScript;
    std::string prefsFile;
    bool dump = false;

    // balance.
    bool balance = false;
    std::pair<int, int> balanceModes{1, 3};
    std::pair<int, int> balanceLevels{1, 12};
    int balanceSeeds = 20;
    int balanceJobs = 0;  // 0: one a core
    std::string balanceOut = "balance";
    std::string balanceExe;  // empty: this executable

    // promo-serve.
    bool promoServe = false;
    std::string promoDir;
    int promoPort = 8787;
};

// Parses argv; on --help or a bad command line prints the message and returns the exit code.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);
