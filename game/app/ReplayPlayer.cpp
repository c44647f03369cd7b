/*
 * Plays a recording back into a running world and judges whether it went the same way. Device
 * changes, hub calls and focus changes sit in one list ordered by frame; each kind has its own
 * cursor, which passes over the entries of the others. Checksums are compared as the seconds go
 * by, and Finish turns the outcome into an exit status. The hooks capture this and the world by
 * reference, so both must stay in place while the hooks can run.
 */
#include "game/app/ReplayPlayer.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "game/app/FighterChecksum.h"
#include "game/combat/InputManager.h"

void ReplayPlayer::AttachDevices(engine::World& world) {
    world.hooks().input.push_back([this, &world] {
        const int64_t frame = world.time().frameCount;
        // Entries of frames already gone are passed without being injected, so a late start does
        // not deliver stale input.
        for (; nextDevice_ < file_.input.size() && file_.input[nextDevice_].frame <= frame; ++nextDevice_) {
            const ReplayInput& in = file_.input[nextDevice_];
            if (in.kind == ReplayInput::Kind::Device && in.frame == frame) engine::Input::Inject(in.device);
        }
    });
    CheckEverySecond(world, [this, &world](int second) {
        // Only the first difference is kept, and seconds beyond the recorded list are not judged.
        // Second 3 is compared with checksums[2].
        if (divergedAt_ || second > static_cast<int>(file_.checksums.size())) return;
        if (FighterChecksum(world) != file_.checksums[static_cast<size_t>(second - 1)]) divergedAt_ = second;
    });
}

void ReplayPlayer::AttachHub(engine::World& world) {
    world.hooks().input.push_back([this, &world] {
        const int64_t frame = world.time().frameCount;
        const auto deliver = [this, &world](const HubCall& call) {
            // Looked up whenever the reference is empty, so a hub that appears later is still
            // found. Without one the call is dropped.
            if (!hub_) hub_ = world.FindObjectOfType<InputManager>();
            if (InputManager* hub = hub_.get()) Deliver(*hub, call);
        };
        // A run begun in an earlier frame comes first, as it was recorded.
        if (run_ < file_.input.size() && file_.input[run_].through >= frame) deliver(file_.input[run_].call);
        for (; nextHub_ < file_.input.size() && file_.input[nextHub_].frame <= frame; ++nextHub_) {
            const ReplayInput& in = file_.input[nextHub_];
            if (in.kind != ReplayInput::Kind::Hub || in.frame != frame) continue;
            deliver(in.call);
            // Set after the call was delivered, so the repeat begins with the next frame. For an
            // entry of frame 76 through 140, the loop makes the call at 76 and the test above
            // makes it from 77 to 140.
            if (in.through > frame) run_ = nextHub_;
        }
    });
}

void ReplayPlayer::BeforeFrame(engine::World& world) {
    const int64_t frame = world.time().frameCount;
    for (; nextFocus_ < file_.input.size() && file_.input[nextFocus_].frame <= frame; ++nextFocus_) {
        const ReplayInput& in = file_.input[nextFocus_];
        if (in.kind == ReplayInput::Kind::Focus && in.frame == frame) engine::Window::focusChanged.Raise(in.focused);
    }
}

bool ReplayPlayer::Over(engine::World& world) const {
    return divergedAt_.has_value() || world.time().frameCount >= file_.frames;
}

int ReplayPlayer::Finish(engine::World& world) const {
    // Divergence is reported first, since a run that went astray also stops early and may lack
    // results.
    if (divergedAt_) {
        std::fprintf(stderr, "REPLAY: diverged at second %d: the fighters are not where the recording has them\n", *divergedAt_);
        return 3;
    }
    if (world.time().frameCount < file_.frames) {
        std::fprintf(stderr, "REPLAY: ended after %lld of %lld frames\n", static_cast<long long>(world.time().frameCount),
                     static_cast<long long>(file_.frames));
        return 3;
    }
    if (results_ != file_.results) {
        std::fprintf(stderr, "REPLAY: played to other results than the %zu recorded\n", file_.results.size());
        return 3;
    }
    std::printf("REPLAY: %lld frames played as recorded (%zu checksums, %zu results)\n",
                static_cast<long long>(file_.frames), file_.checksums.size(), file_.results.size());
    return 0;
}
