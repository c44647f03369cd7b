#include "game/app/GameMain.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "game/app/DataDirectory.h"
#include "game/app/EngineSystems.h"
#include "game/app/Options.h"

int RunGame(const Options& o) {
    engine::Random::Seed(o.seed);
    OpenSavedProgress(ResolveDataDirectory(o.dataDir));
    engine::World world;
    InstallEngineSystems(world, true);
    world.scenes().LoadSceneNow(o.scene);
    engine::ManualClock clock(o.fixedDt.value_or(1.0 / 60.0));
    const double limit = o.quitAfter.value_or(10.0);
    while (world.time().unscaledTime < limit) world.Step(clock.NextFrameSeconds());
    return 0;
}
