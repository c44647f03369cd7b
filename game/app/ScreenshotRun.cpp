/*
 * Plays a scene in an offscreen window up to a chosen moment and writes one picture. The window,
 * renderer, systems and world are built in that order, each resting on those before it, and a
 * manual clock supplies fixed frame times.
 */
#include "game/app/ScreenshotRun.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/time/Clock.h"
#include "game/app/AutoplayBot.h"
#include "game/app/EngineSystems.h"
#include "game/app/HeadlessRun.h"
#include "game/app/InputScript.h"
#include "game/app/LevelSelection.h"
#include "game/app/Options.h"

// Scaled time can stand still while the game is paused, so the limit is set on unscaled time.
// patience is a point on that clock, not a duration; false means it was reached first.
bool StepToScaledTime(engine::World& world, engine::Clock& clock, double at, double patience) {
    // A hair short of the mark counts: sums of frame times are never exact.
    while (world.time().time < at - 1e-9) {
        if (world.time().unscaledTime >= patience) return false;
        world.Step(clock.NextFrameSeconds());
    }
    return true;
}

int RunScreenshot(const Options& o) {
    std::string error;
    engine::WindowSettings settings;
    settings.offscreen = true;
    settings.width = o.screenshotSize.first;
    settings.height = o.screenshotSize.second;
    std::unique_ptr<engine::Window> window = engine::Window::Create(settings, error);
    // Skipped when there is no window, so error still holds the reason from whichever step failed.
    std::unique_ptr<engine::GlRenderer> renderer =
        window != nullptr ? engine::GlRenderer::Create(window->glInfo().es, error) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "error: no screenshot: %s\n", error.c_str());
        return 1;
    }
    engine::RenderSystem system(*renderer);
    InputScript script = o.inputScript.empty() ? InputScript{} : InputScript::Load(o.inputScript);
    AutoplayBot bot(AutoplayStyle{.idle = o.autoplayIdle}, BotMenuChoice(o));
    engine::World world;
    InstallEngineSystems(world, true, &script);
    ApplyLevelSelection(o);
    if (o.autoplay) bot.Attach(world);
    world.scenes().LoadSceneNow(o.scene);

    engine::ManualClock clock(o.fixedDt.value_or(1.0 / 60.0));
    // Running out of patience is only a warning: the picture is taken anyway and the status can
    // still be 0.
    if (!StepToScaledTime(world, clock, o.screenshotAt, o.quitAfter.value_or(o.screenshotAt + kScreenshotPatienceSeconds))) {
        char line[160];
        std::snprintf(line, sizeof line, "APP: scaled time stood at %.2f s, short of %.2f s; taking the screenshot now",
                      world.time().time, o.screenshotAt);
        engine::Log::Warning(line);
    }
    if (!system.Screenshot(world, o.screenshot, o.screenshotSize.first, o.screenshotSize.second)) {
        std::fprintf(stderr, "error: cannot write the screenshot %s\n", o.screenshot.c_str());
        return 1;
    }
    return 0;
}
