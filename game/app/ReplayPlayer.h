#pragma once
// `--replay FILE`: feeds a recorded match its input again, frame for frame, and compares
// the fighters' checksum at every whole second with the recorded one. The first second
// that differs ends the replay with that second named; at the end the result lines must
// match too.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/app/ReplayFile.h"

namespace engine {
class World;
}

class InputManager;

class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayFile file) : file_(std::move(file)) {}

    const ReplayFile& file() const { return file_; }
    // Device changes go in before the frame's input step: attach before the input systems.
    void AttachDevices(engine::World& world);
    // Hub calls go where the bot made them: attach where the bot would be attached.
    void AttachHub(engine::World& world);
    // The window's focus changes, as they came between frames: call before each frame.
    void BeforeFrame(engine::World& world);
    void Result(const std::string& line) { results_.push_back(line); }

    // Every recorded frame has been played, or the run has already gone its own way.
    bool Over(engine::World& world) const;
    // Says how the replay went (one line) and returns the exit status: 0 when it played
    // as recorded, 3 when it diverged.
    int Finish(engine::World& world) const;

private:
    ReplayFile file_;
    size_t nextDevice_ = 0;
    size_t nextHub_ = 0;
    size_t nextFocus_ = 0;
    size_t run_ = SIZE_MAX;  // the hub call repeated once a frame, while it lasts
    engine::Ref<InputManager> hub_;
    std::optional<int> divergedAt_;
    std::vector<std::string> results_;
};
