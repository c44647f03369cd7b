#include "game/app/GameMain.h"

#include "engine/core/Random.h"
#include "game/app/DataDirectory.h"
#include "game/app/HeadlessRun.h"
#include "game/app/Options.h"
#include "game/app/ScreenshotRun.h"
#include "game/app/WindowRun.h"

int RunGame(const Options& o) {
    engine::Random::Seed(o.seed);
    OpenSavedProgress(ResolveDataDirectory(o.dataDir));
    if (!o.screenshot.empty()) return RunScreenshot(o);
    if (o.headless) return RunHeadless(o);
    return RunWindow(o);
}
