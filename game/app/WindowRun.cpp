/*
 * Runs the game in a window: it creates the window and renderer, builds the world with its
 * optional bot, recorder and replay, then loops over events, one world step and one present.
 * Without a display it hands over to the headless run. Declaration order matters throughout,
 * because objects are destroyed in reverse and the later ones use the earlier ones. The returned
 * status reflects the saving of a recording or the verdict of a replay.
 */
#include "game/app/WindowRun.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/services/Application.h"
#include "engine/time/Clock.h"
#include "game/app/AutoplayBot.h"
#include "game/app/EngineSystems.h"
#include "game/app/HeadlessRun.h"
#include "game/app/LevelSelection.h"
#include "game/app/LevelResult.h"
#include "game/app/Options.h"
#include "game/app/ReplayPlayer.h"
#include "game/app/ReplayRecorder.h"
#include "game/progression/GameSettings.h"

int RunWindow(const Options& o, ReplayPlayer* replay) {
    std::string error;
    engine::WindowFailure failure = engine::WindowFailure::None;
    std::unique_ptr<engine::Window> window = engine::Window::Create(engine::WindowSettings{}, error, &failure);
    // Only a missing display leads to the headless run; after any other failure the window stays
    // null and the renderer check below reports it.
    if (window == nullptr && failure == engine::WindowFailure::NoDisplay) {
        engine::Log::Warning(error + "; the bot plays level 1 headless instead");
        if (replay) return RunHeadless(o, replay);
        // The demo changes a copy, so options not set here, such as the seed, carry over.
        Options demo = o;
        demo.scene = std::string("1");  // assigning the literal trips a false -Wrestrict in GCC 12
        demo.mode = 1;
        demo.level = 1;
        demo.autoplay = true;
        return RunHeadless(demo, replay);
    }
    // With no window the renderer is not attempted, so the error text is still the one from the
    // window's creation.
    std::unique_ptr<engine::GlRenderer> renderer =
        window != nullptr ? engine::GlRenderer::Create(window->glInfo().es, error) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "error: cannot draw the game: %s\n", error.c_str());
        return 1;
    }
    engine::Application::SetHeadless(false);
    // Torn down in reverse: the world, then the system (its meshes need the context),
    // the renderer and the window.
    engine::RenderSystem system(*renderer);
    // Kept outside the block so the value outlives the world, which is gone before the audio
    // system shuts down.
    int status = 0;
    {
        // Declared before the world and so destroyed after it, which keeps the bot valid for as
        // long as the world may call it.
        AutoplayBot bot(AutoplayStyle{.idle = o.autoplayIdle}, BotMenuChoice(o), o.seed);
        engine::World world;
        if (replay) replay->AttachDevices(world);
        InstallEngineSystems(world, false);
        // Frames are a recording's unit: with --fixed-dt every frame steps by that time,
        // paced by the presented frame rate.
        std::unique_ptr<engine::Clock> clock;
        if (o.fixedDt) clock = std::make_unique<engine::ManualClock>(*o.fixedDt);
        else clock = std::make_unique<engine::RealClock>();
        std::optional<ReplayRecorder> recorder;
        // A record path must come with a fixed frame time, since fixedDt is dereferenced here
        // without a test. The recorder is also told about the bot, but only when the bot is really
        // playing.
        if (!o.record.empty()) recorder.emplace(o, *o.fixedDt).Attach(world, o.autoplay ? &bot : nullptr);
        ApplyLevelSelection(o);
        if (o.autoplay) bot.Attach(world);
        if (replay) replay->AttachHub(world);
        engine::Input::OpenGamepads();
        // The drawable size is read at each draw, so a resized window is followed without further
        // work.
        world.hooks().draw.push_back([&] {
            system.Draw(world, engine::RenderTarget::Screen(window->drawableWidth(), window->drawableHeight()));
        });
        world.scenes().LoadSceneNow(o.scene);
        // When no settings can be loaded the window keeps the frame rate it already has.
        if (const GameSettings* settings = GameSettings::Load()) window->SetTargetFrameRate(settings->framerate);

        LevelResult result;
        // A closed window or a finished replay is noticed before a new frame starts. The two
        // breaks at the bottom come after the step, so the last frame is still presented and its
        // result line still printed and recorded.
        while (!window->quitRequested() && !(replay && replay->Over(world))) {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                // A replay takes no input but its own, and no focus changes but the recorded.
                const bool focus = event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                                    event.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
                if (replay && focus) continue;
                // The window sees events during a replay too, so it can still be closed; what it
                // does not consume reaches the input devices only when no replay runs.
                if (!window->ProcessEvent(event) && !replay) engine::Input::HandleSdlEvent(event);
            }
            if (replay) replay->BeforeFrame(world);
            world.Step(clock->NextFrameSeconds());
            window->Present();
            if (const std::optional<std::string> line = result.Fresh()) {
                std::printf("%s\n", line->c_str());
                std::fflush(stdout);
                if (recorder) recorder->Result(*line);
                if (replay) replay->Result(*line);
            }
            // Unscaled time lets the limit take effect even while the game is paused at time scale
            // 0.
            if (o.quitAfter && world.time().unscaledTime >= *o.quitAfter) break;
            if (engine::Application::isQuitRequested()) break;
        }
        if (recorder && !recorder->Save(world)) status = 1;
        // When a replay is active its verdict replaces whatever status was set before.
        if (replay) status = replay->Finish(world);
    }
    engine::AudioSystem::Shutdown();
    return status;
}
