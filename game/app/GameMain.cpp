#include "game/app/GameMain.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/input/Screen.h"
#include "engine/prefs/ConfigFiles.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/HouseOnlyMediator.h"
#include "engine/services/Reachability.h"
#include "game/app/AnalyticsEndpoint.h"
#include "game/app/DataDirectory.h"
#include "game/app/HeadlessRun.h"
#include "game/app/Options.h"
#include "game/app/ReplayPlayer.h"
#include "game/app/ScreenshotRun.h"
#include "game/app/WindowRun.h"

namespace {

// The store identifier of the desktop build; share texts and store links name it.
constexpr const char* kApplicationIdentifier = "com.alleybrawl.streetfight";

// Saved progress, analytics lines and the advert consent answer live in the data directory.
// A replay starts from the saved values and answer it recorded, held in memory only, so
// playing it again leaves the player's progress as it was.
void StartServices(const std::string& dataDir, const ReplayFile* replay) {
    engine::Analytics::Init(dataDir);
    engine::Analytics::SetEndpoint(ConfiguredAnalyticsEndpoint());
    engine::Application::SetIdentifier(kApplicationIdentifier);
    if (!replay) {
        OpenSavedProgress(dataDir);
        engine::AdMediator::Install(std::make_unique<engine::HouseOnlyMediator>(std::filesystem::path(dataDir) / "ad_consent"));
        return;
    }
    engine::PlayerPrefs::Use(nullptr);
    engine::PlayerPrefs::SeedFromJson(replay->prefs);
    engine::AdMediator::Install(std::make_unique<engine::HouseOnlyMediator>());
    if (replay->consent) engine::AdMediator::Instance().SetUserConsent(*replay->consent);
    engine::Reachability::SetOverride(replay->online);
}

// The run a replay file describes: its start, its frame time, and no input but its own.
Options ReplayOptions(const Options& given, const ReplayFile& file) {
    Options o = given;
    o.seed = file.seed;
    o.scene = file.scene;
    o.mode = file.mode;
    o.level = file.level;
    o.fixedDt = file.fixedDt;
    o.autoplay = false;
    o.inputScript.clear();
    o.quitAfter.reset();
    return o;
}

}  // namespace

int RunGame(const Options& given) {
    std::optional<ReplayPlayer> replay;
    if (!given.replay.empty()) {
        std::string error;
        std::optional<ReplayFile> file = ReplayFile::Load(given.replay, error);
        if (!file) {
            std::fprintf(stderr, "error: cannot replay %s: %s\n", given.replay.c_str(), error.c_str());
            return 2;
        }
        replay.emplace(std::move(*file));
    }
    if (!given.record.empty() && !given.headless && !given.fixedDt) {
        std::fprintf(stderr, "error: --record in the window needs --fixed-dt S, so that frames are the unit\n");
        return 2;
    }
    const Options o = replay ? ReplayOptions(given, replay->file()) : given;
    engine::Random::Seed(o.seed);
    StartServices(ResolveDataDirectory(o.dataDir), replay ? &replay->file() : nullptr);
    engine::ConfigFiles::SetDirectory(ResolveConfigDirectory());
    if (replay && replay->file().screenWidth > 0) engine::Screen::SetSize(replay->file().screenWidth, replay->file().screenHeight);
    ReplayPlayer* player = replay ? &*replay : nullptr;
    if (!o.screenshot.empty()) return RunScreenshot(o);
    if (o.headless) return RunHeadless(o, player);
    return RunWindow(o, player);
}
