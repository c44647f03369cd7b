#include "game/app/HeadlessRun.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "game/app/EngineSystems.h"
#include "game/app/InputScript.h"
#include "game/app/Options.h"

int RunHeadless(const Options& o) {
    InputScript script = o.inputScript.empty() ? InputScript{} : InputScript::Load(o.inputScript);
    engine::World world;
    InstallEngineSystems(world, true, &script);
    world.scenes().LoadSceneNow(o.scene);
    engine::ManualClock clock(o.fixedDt.value_or(1.0 / 60.0));
    const double limit = o.quitAfter.value_or(kHeadlessDemoSeconds);
    // A hair short of the limit counts as there: sums of frame times are never exact.
    while (world.time().unscaledTime < limit - 1e-9) world.Step(clock.NextFrameSeconds());
    char line[160];
    std::snprintf(line, sizeof line, "APP: headless run of '%s' ended after %.2f s (%lld frames)", o.scene.c_str(),
                  world.time().unscaledTime, static_cast<long long>(world.time().frameCount));
    engine::Log::Info(line);
    return 0;
}
