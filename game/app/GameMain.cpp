#include "game/app/GameMain.h"

#include <filesystem>
#include <memory>

#include "engine/core/Random.h"
#include "engine/prefs/ConfigFiles.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/HouseOnlyMediator.h"
#include "game/app/AnalyticsEndpoint.h"
#include "game/app/DataDirectory.h"
#include "game/app/HeadlessRun.h"
#include "game/app/Options.h"
#include "game/app/ScreenshotRun.h"
#include "game/app/WindowRun.h"

namespace {

// The store identifier of the desktop build; share texts and store links name it.
constexpr const char* kApplicationIdentifier = "com.alleybrawl.streetfight";

// Saved progress, analytics lines and the advert consent answer live in the data directory.
void StartServices(const std::string& dataDir) {
    OpenSavedProgress(dataDir);
    engine::Analytics::Init(dataDir);
    engine::Analytics::SetEndpoint(ConfiguredAnalyticsEndpoint());
    engine::AdMediator::Install(std::make_unique<engine::HouseOnlyMediator>(std::filesystem::path(dataDir) / "ad_consent"));
    engine::Application::SetIdentifier(kApplicationIdentifier);
}

}  // namespace

int RunGame(const Options& o) {
    engine::Random::Seed(o.seed);
    StartServices(ResolveDataDirectory(o.dataDir));
    engine::ConfigFiles::SetDirectory(ResolveConfigDirectory());
    if (!o.screenshot.empty()) return RunScreenshot(o);
    if (o.headless) return RunHeadless(o);
    return RunWindow(o);
}
