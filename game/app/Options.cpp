/*
 * Describes the command line to CLI11, binding options straight to fields of Options, then parses
 * it. Fields whose option is absent keep the defaults from the struct. The main command and its
 * three subcommands fill the same Options, and after a successful parse three flags tell the
 * caller which subcommand was given.
 */
#include "game/app/Options.h"

#include <cstdio>

#include <CLI/CLI.hpp>

// An empty result means the program should carry on; a value means it should exit with that code.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Alley Brawl: a street-fighting game"};
    app.add_option("--scene", o.scene, "Start at this scene (content/scenes/NAME.json)");
    app.add_flag("--headless", o.headless, "No window: step the scene by a fixed frame time (offscreen only for screenshots)");
    app.add_flag("--autoplay", o.autoplay, "Let the built-in bot play");
    app.add_flag("--autoplay-idle", o.autoplayIdle, "With --autoplay: start the level, then stand still");
    // The range is checked only when the option is given, so the default 0 can still mean "not
    // chosen".
    app.add_option("--mode", o.mode, "Game mode 1-3: the bot's choice in the menu, or of a level started directly")
        ->check(CLI::Range(1, 3));
    app.add_option("--level", o.level, "Level number (1 and up): the bot's choice in the menu, or of a level started directly")
        ->check(CLI::Range(1, 9999));
    app.add_option("--levels", o.levels, "With --autoplay: levels to play in one run (Next after a win, Restart after a loss)")
        ->check(CLI::Range(1, 100000));
    // Registered on both the main command and run-scene, writing to the same fields, so --seed 5
    // works before or after the subcommand's name.
    auto addCommon = [&o](CLI::App& a) {
        a.add_option("--seed", o.seed, "Seed of the random generator");
        a.add_option("--data-dir", o.dataDir, "Where saved progress lives");
        a.add_option("--content-dir", o.contentDir, "Where the game's content lives (found by itself otherwise)");
        // A CLI11 check returns an empty text to accept a value and an error message to refuse it.
        // Searching backwards from position 0 tests for a prefix only.
        a.add_option("--promo-url", o.promoUrl, "Base address of the promotion and country servers (http or https)")
            ->check([](const std::string& url) {
                return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ? std::string()
                                                                                     : std::string("an http or https address");
            });
        // Zero is refused as well as negative values; without the option the field stays empty,
        // which differs from any step.
        a.add_option("--fixed-dt", o.fixedDt, "Step every frame by this many seconds")->check(CLI::PositiveNumber);
        a.add_option("--input", o.inputScript, "Script of time-stamped input events (JSON), for headless runs");
    };
    addCommon(app);
    app.add_option("--screenshot", o.screenshot, "Write a PNG (1280x720 unless --screenshot-size says) and exit");
    // Takes two values, such as 640 360, and both must be positive.
    app.add_option("--screenshot-size", o.screenshotSize, "Width and height of the screenshot in pixels")
        ->check(CLI::PositiveNumber);
    app.add_option("--at", o.screenshotAt, "Scaled seconds at which the screenshot is taken")->check(CLI::NonNegativeNumber);
    app.add_option("--audio-out", o.audioOut, "Headless: write the mixed sound of the whole run to this WAV file");
    app.add_option("--record", o.record, "Write the run to this replay file when it ends (in the window with --fixed-dt)");
    // excludes looks the other option up by name, so --record has to be added before this line.
    // Giving both is a parse error.
    app.add_option("--replay", o.replay, "Play a replay file again, headless or in the window, checking it as it goes")
        ->excludes("--record");
    app.add_option("--quit-after", o.quitAfter, "Quit after this many seconds (headless: 10 by default)")->check(CLI::NonNegativeNumber);

    CLI::App* run = app.add_subcommand("run-scene", "Load one scene file headless, step it and report");
    // Required only when run-scene itself is on the command line.
    run->add_option("file", o.sceneFile, "Scene file")->required();
    run->add_option("--frames", o.frames, "Frames to step")->check(CLI::NonNegativeNumber);
    run->add_option("--prefs", o.prefsFile, "JSON map of saved values to seed before loading");
    run->add_flag("--dump", o.dump, "Print the state as one JSON document");
    addCommon(*run);

    CLI::App* balance = app.add_subcommand("balance", "Play bot matches headless in parallel and write a balance report");
    // Builds a check that also stores the parsed range. "4" reads one number and becomes 4 to 4;
    // "2-5" reads two. Text after a full pair, as in "2-5x", fills the extra character, makes the
    // count 3 and is refused. The field is written only after the bounds hold: 1 <= A <= B <= top.
    const auto range = [](std::pair<int, int>& to, int top) {
        return [&to, top](const std::string& text) {
            int a = 0, b = 0;
            char rest = 0;
            const int n = std::sscanf(text.c_str(), "%d-%d%c", &a, &b, &rest);
            if (n == 1) b = a;
            if ((n != 1 && n != 2) || a < 1 || b < a || b > top) return "expected N or A-B within 1-" + std::to_string(top);
            to = {a, b};
            return std::string();
        };
    };
    // No variable is bound here, because the check writes the pair into Options itself. Removing
    // the check would leave the defaults in place whatever was typed.
    balance->add_option("--modes", "Game modes, N or A-B (1-3 by default)")->check(range(o.balanceModes, 3));
    balance->add_option("--levels", "Levels, N or A-B (1-12 by default)")->check(range(o.balanceLevels, 9999));
    balance->add_option("--seeds", o.balanceSeeds, "Seeds 1 to K for every mode and level")->check(CLI::Range(1, 100000));
    // The range starts at 1, so 0 remains the default's own meaning of one match a core.
    balance->add_option("--jobs", o.balanceJobs, "Matches at once (one a core by default)")->check(CLI::Range(1, 1024));
    balance->add_option("--out", o.balanceOut, "Directory for balance.csv, balance.md and the plots");
    balance->add_option("--exe", o.balanceExe, "The game executable the matches run (this one by default)");

    CLI::App* serve = app.add_subcommand("promo-serve", "Serve a promotion sample on 127.0.0.1 for --promo-url");
    serve->add_option("dir", o.promoDir, "Sample directory (content/promo-sample)")->required();
    serve->add_option("--port", o.promoPort, "Port to listen on")->check(CLI::Range(1, 65535));

    // CLI11 reports --help by throwing too, so this one handler covers help and errors; exit
    // prints the text and gives the code, zero for help.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    // parsed() has an answer only after the parse, so these come last.
    o.runScene = run->parsed();
    o.promoServe = serve->parsed();
    o.balance = balance->parsed();
    return std::nullopt;
}
