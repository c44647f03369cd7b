/*
 * Collects a replay while the game runs. The constructor notes the starting conditions, Attach
 * subscribes to the sources of input and to the once-a-second check, and Save stamps the frame
 * count and writes the file. Entries are appended as they happen, which gives the list the frame
 * order that the reader insists on.
 */
#include "game/app/ReplayRecorder.h"

#include <cstdio>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Window.h"
#include "engine/services/AdMediator.h"
#include "engine/services/Reachability.h"
#include "game/app/AutoplayBot.h"
#include "game/app/FighterChecksum.h"
#include "game/app/Options.h"

ReplayRecorder::ReplayRecorder(const Options& o, double fixedDt) : path_(o.record) {
    file_.seed = o.seed;
    file_.scene = o.scene;
    file_.mode = o.mode;
    file_.level = o.level;
    file_.fixedDt = fixedDt;
    file_.screenWidth = engine::Screen::width();
    file_.screenHeight = engine::Screen::height();
    const engine::AdMediator& ads = engine::AdMediator::Instance();
    // Left empty when no answer exists, so that the replay can tell "not asked" from "refused".
    if (ads.ConsentWasSet()) file_.consent = ads.HasUserConsent();
    file_.online = engine::Reachability::isInternetReachable();
    for (const auto& [key, value] : engine::PlayerPrefs::All()) {
        // The visit stores the value in whichever type the variant holds. The binding is renamed
        // in the capture because capturing a structured binding directly is not portable.
        std::visit([&, &k = key](const auto& v) { file_.prefs[k] = v; }, value);
    }
}

ReplayRecorder::~ReplayRecorder() {
    // Both events are static and their handlers capture this, so they must not stay subscribed
    // once the recorder is gone.
    engine::Input::onFrameInput.Unsubscribe(this);
    engine::Window::focusChanged.Unsubscribe(this);
}

void ReplayRecorder::Attach(engine::World& world, AutoplayBot* bot) {
    engine::Input::onFrameInput.Subscribe(this, [this, &world](const std::vector<engine::InputEvent>& changes) {
        for (const engine::InputEvent& change : changes) {
            ReplayInput in;
            in.frame = world.time().frameCount;
            in.device = change;
            file_.input.push_back(std::move(in));
        }
    });
    if (bot) bot->onHubCall = [this, &world](const HubCall& call) { AddHubCall(world.time().frameCount, call); };
    // Between frames, so it belongs to the frame about to run.
    engine::Window::focusChanged.Subscribe(this, [this, &world](bool focused) {
        ReplayInput in;
        in.frame = world.time().frameCount;
        in.kind = ReplayInput::Kind::Focus;
        in.focused = focused;
        file_.input.push_back(std::move(in));
    });
    // Appending once a second puts the sum of second k at index k - 1, where the player looks for
    // it.
    CheckEverySecond(world, [this, &world](int) { file_.checksums.push_back(FighterChecksum(world)); });
}

void ReplayRecorder::AddHubCall(int64_t frame, const HubCall& call) {
    // The initial -1 lets a call in frame 0 count as the first of its frame.
    const bool firstOfFrame = frame != lastHubFrame_;
    lastHubFrame_ = frame;
    if (firstOfFrame && run_ < file_.input.size()) {
        ReplayInput& run = file_.input[run_];
        // The run grows only if the same call came first in the very next frame; a frame without
        // it ends the run. Calls at 76, 77 and 78 leave one entry with frame 76 and through 78.
        // Only through changes, so the list stays in frame order.
        if (run.through == frame - 1 && run.call == call) {
            run.through = frame;
            return;
        }
    }
    ReplayInput in;
    in.frame = frame;
    in.kind = ReplayInput::Kind::Hub;
    in.call = call;
    in.through = frame;
    file_.input.push_back(std::move(in));
    // Only the stick is held frame after frame; a press is never repeated that way.
    if (firstOfFrame) run_ = call.kind == HubCall::Kind::Stick ? file_.input.size() - 1 : SIZE_MAX;
}

bool ReplayRecorder::Save(engine::World& world) {
    file_.frames = world.time().frameCount;
    std::string error;
    if (!file_.Save(path_, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    char text[300];
    std::snprintf(text, sizeof text, "REPLAY: %lld frames, %zu inputs and %zu checksums recorded to %s",
                  static_cast<long long>(file_.frames), file_.input.size(), file_.checksums.size(), path_.c_str());
    engine::Log::Info(text);
    return true;
}
