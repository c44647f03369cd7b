#include "game/app/HeadlessRun.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "game/app/AutoplayBot.h"
#include "game/app/EngineSystems.h"
#include "game/app/InputScript.h"
#include "game/app/LevelResult.h"
#include "game/app/LevelSelection.h"
#include "game/app/Options.h"

namespace {
// Frames stepped after the result line, so the panel's own first frames run as in play.
constexpr int kFramesAfterResult = 30;
}  // namespace

int RunHeadless(const Options& o) {
    InputScript script = o.inputScript.empty() ? InputScript{} : InputScript::Load(o.inputScript);
    AutoplayBot bot(AutoplayStyle{.idle = o.autoplayIdle});
    engine::World world;
    InstallEngineSystems(world, true, &script);
    ApplyLevelSelection(o);
    if (o.autoplay) bot.Attach(world);
    world.scenes().LoadSceneNow(o.scene);
    engine::ManualClock clock(o.fixedDt.value_or(1.0 / 60.0));

    // The bot plays a level to its result; anything else is a demo of fixed length.
    LevelResult result;
    const bool toResult = o.autoplay && result.HasHud();
    const double limit = o.quitAfter.value_or(toResult ? kLevelPatienceSeconds : kHeadlessDemoSeconds);
    std::optional<std::string> line;
    int framesLeft = kFramesAfterResult;
    // A hair short of the limit counts as there: sums of frame times are never exact.
    while (world.time().unscaledTime < limit - 1e-9) {
        world.Step(clock.NextFrameSeconds());
        if (!toResult) continue;
        if (!line && (line = result.Shown())) {
            std::printf("%s\n", line->c_str());
            std::fflush(stdout);
        }
        if (line && --framesLeft <= 0) return 0;
    }
    char text[160];
    std::snprintf(text, sizeof text, "APP: headless run of '%s' ended after %.2f s (%lld frames)", o.scene.c_str(),
                  world.time().unscaledTime, static_cast<long long>(world.time().frameCount));
    engine::Log::Info(text);
    if (toResult && !line && !o.quitAfter) {
        std::fprintf(stderr, "error: the level showed no result within %.0f s\n", limit);
        return 1;
    }
    return 0;
}
