#pragma once
// `--record FILE`: keeps what a run started from, every input change with its frame (the
// devices' changes as Input applied them, after the bindings had their turn, the autoplay
// bot's calls on the input hub and the window's focus changes), the fighters' checksum at
// every whole second and the result lines, and writes them as a replay file when the run
// ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/app/ReplayFile.h"

namespace engine {
class World;
}

class AutoplayBot;
struct Options;

class ReplayRecorder {
public:
    // Notes the start: call once the saved values are open, before the first frame.
    ReplayRecorder(const Options& options, double fixedDt);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Listens to the world's input and frames, and to bot when there is one.
    void Attach(engine::World& world, AutoplayBot* bot);
    void Result(const std::string& line) { file_.results.push_back(line); }
    // Writes the file with the frames played so far; false and one error line if it cannot.
    bool Save(engine::World& world);

private:
    // A hub call, folded into the stick run of the frames before when it repeats it.
    void AddHubCall(int64_t frame, const HubCall& call);

    std::string path_;
    ReplayFile file_;
    int64_t lastHubFrame_ = -1;
    size_t run_ = SIZE_MAX;  // the entry of the run the next frame's first call may extend
};
