/*
 * Runs one scene for a fixed number of steps without a window, then optionally prints the state.
 * Settings and saved values are put in place before the world exists, and content errors end the
 * run with status 2.
 */
#include "game/app/SceneRunner.h"

#include <cstdio>
#include <iostream>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/DataDirectory.h"
#include "game/app/EngineSystems.h"
#include "game/app/InputScript.h"
#include "game/app/Options.h"
#include "game/app/StateDump.h"

int RunScene(const Options& o) {
    // With --dump the log travels inside the document, so standard output stays one JSON value.
    engine::Log::SetQuiet(o.dump);
    // Seeded before anything is loaded, so draws made during loading repeat as well.
    engine::Random::Seed(o.seed);
    try {
        // A run leaves saved progress alone unless it is pointed at a data directory.
        if (!o.dataDir.empty()) {
            OpenSavedProgress(o.dataDir);
        } else {
            engine::PlayerPrefs::Use(nullptr);
        }
        if (!o.prefsFile.empty() && !engine::PlayerPrefs::SeedFromJson(engine::Content::ReadJson(o.prefsFile))) {
            std::fprintf(stderr, "error: %s: expected a JSON map of key to int, float or string\n", o.prefsFile.c_str());
            return 2;
        }
        // Declared before the world, which is handed a pointer to it, and so destroyed after it.
        InputScript script = o.inputScript.empty() ? InputScript{} : InputScript::Load(o.inputScript);
        engine::World world;
        InstallEngineSystems(world, true, &script);
        world.scenes().LoadSceneFile(o.sceneFile);
        const double dt = o.fixedDt.value_or(1.0 / 60.0);
        // Each step gets the same dt, so 120 frames at the default 1/60 cover two seconds.
        for (int i = 0; i < o.frames; ++i) world.Step(dt);
        if (o.dump) {
            std::cout << DumpState(world).dump(2) << "\n";
        }
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    }
    return 0;
}
