#include "game/app/HeadlessRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixdownAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/time/Clock.h"
#include "game/app/AutoplayBot.h"
#include "game/app/EngineSystems.h"
#include "game/app/InputScript.h"
#include "game/app/LevelResult.h"
#include "game/app/LevelSelection.h"
#include "game/app/Options.h"
#include "game/app/ReplayPlayer.h"
#include "game/app/ReplayRecorder.h"

namespace {
// Frames stepped after the last result line, so the panel's own first frames run as in play.
constexpr int kFramesAfterResult = 30;
// Boot, menu and loading screens between levels, on top of a level's own patience.
constexpr double kMenuPatienceSeconds = 60.0;
}  // namespace

MenuChoice BotMenuChoice(const Options& o) { return MenuChoice{.mode = o.mode > 0 ? o.mode : 1, .level = o.level, .levels = o.levels}; }

namespace {
// With --audio-out, mixes the run's sound frame by frame and writes it when the run ends,
// however it ends.
class AudioOut {
public:
    AudioOut(engine::World& world, std::string path) : path_(std::move(path)) {
        if (path_.empty()) return;
        auto device = std::make_unique<engine::MixdownAudioDevice>();
        mixdown_ = device.get();
        engine::AudioSystem::SetDevice(std::move(device));
        world.hooks().endOfFrame.push_back([mixdown = mixdown_] { mixdown->MixUntil(engine::AudioSystem::Now()); });
    }
    ~AudioOut() {
        if (!mixdown_ || !mixdown_->WriteWav(path_)) return;
        char text[200];
        std::snprintf(text, sizeof text, "APP: %.2f s of mixed sound written to %s", mixdown_->mixedSeconds(), path_.c_str());
        engine::Log::Info(text);
    }
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

private:
    std::string path_;
    engine::MixdownAudioDevice* mixdown_ = nullptr;
};
}  // namespace

int RunHeadless(const Options& o, ReplayPlayer* replay) {
    InputScript script = o.inputScript.empty() ? InputScript{} : InputScript::Load(o.inputScript);
    const auto isMessage = [](const ScriptEvent& e) { return e.kind == ScriptEvent::Kind::Send; };
    if (!o.record.empty() && std::any_of(script.events().begin(), script.events().end(), isMessage)) {
        // A message by name is no input a player could give, and a replay has no way to give it.
        std::fprintf(stderr, "error: --record cannot keep the script's \"send\" messages; use keys, taps or actions\n");
        return 2;
    }
    AutoplayBot bot(AutoplayStyle{.idle = o.autoplayIdle}, BotMenuChoice(o), o.seed);
    engine::World world;
    if (replay) replay->AttachDevices(world);
    InstallEngineSystems(world, true, &script);
    const AudioOut audioOut(world, o.audioOut);
    const double frameSeconds = o.fixedDt.value_or(1.0 / 60.0);
    std::optional<ReplayRecorder> recorder;
    if (!o.record.empty()) recorder.emplace(o, frameSeconds).Attach(world, o.autoplay ? &bot : nullptr);
    ApplyLevelSelection(o);
    if (o.autoplay) bot.Attach(world);
    if (replay) replay->AttachHub(world);
    world.scenes().LoadSceneNow(o.scene);
    engine::ManualClock clock(frameSeconds);

    // The bot plays levels to their results; a replay plays its frames; anything else is a
    // demo of fixed length.
    LevelResult result;
    const bool toResult = o.autoplay && (result.HasHud() || o.scene == "boot" || o.scene == "main_menu");
    const double limit =
        o.quitAfter.value_or(toResult ? (kLevelPatienceSeconds + kMenuPatienceSeconds) * o.levels : kHeadlessDemoSeconds);
    int results = 0;
    int framesLeft = kFramesAfterResult;
    bool quit = false;
    // A hair short of the limit counts as there: sums of frame times are never exact.
    while (replay ? !replay->Over(world) : world.time().unscaledTime < limit - 1e-9) {
        if (replay) replay->BeforeFrame(world);
        world.Step(clock.NextFrameSeconds());
        if (engine::Application::isQuitRequested()) {
            quit = true;
            break;
        }
        // One line per level: the next level's HUD shows no result until it ends.
        if (const std::optional<std::string> line = result.Fresh()) {
            std::printf("%s\n", line->c_str());
            std::fflush(stdout);
            ++results;
            if (recorder) recorder->Result(*line);
            if (replay) replay->Result(*line);
            if (o.autoplay) bot.menu().LevelEnded(line->rfind("RESULT: won", 0) == 0);
        }
        if (toResult && results >= o.levels && --framesLeft <= 0) {
            quit = true;
            break;
        }
    }
    const bool saved = !recorder || recorder->Save(world);
    if (replay) return replay->Finish(world);
    if (quit) return saved ? 0 : 1;
    char text[160];
    std::snprintf(text, sizeof text, "APP: headless run of '%s' ended after %.2f s (%lld frames)", o.scene.c_str(),
                  world.time().unscaledTime, static_cast<long long>(world.time().frameCount));
    engine::Log::Info(text);
    if (toResult && results < o.levels && !o.quitAfter) {
        std::fprintf(stderr, "error: %d of %d levels showed a result within %.0f s\n", results, o.levels, limit);
        return 1;
    }
    return saved ? 0 : 1;
}
