#pragma once
// A recorded match as a readable JSON file: what the run started from (seed, scene, the
// mode and level chosen, the saved values, the advert consent answer, whether it was
// online, the screen size and the fixed frame time), every input change with the frame it arrived on, the fighters'
// checksum at each whole second and the result lines the run printed.
//
//   {"replay": "alleybrawl", "version": 1, "seed": 7, "scene": "1", "mode": 1, "level": 2,
//    "fixedDt": 0.0166667, "screen": [1280, 720], "consent": null, "online": false, "prefs": {...},
//    "frames": 5400, "input": [{"f": 52, "touch": "down", "finger": 1, "at": [640, 360]},
//    {"f": 60, "key": "Left", "down": true}, {"f": 75, "hub": "press", "action": "Punch"},
//    {"f": 76, "hub": "stick", "direction": [1, 0], "through": 140},
//    {"f": 90, "focus": false}],
//    "checksums": ["9c1e...", ...], "results": ["RESULT: won, ..."]}
//
// "version" names the simulation the file was made with: a file of another version, or one
// that is not a well-formed replay, is refused as a whole before anything is played.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/input/InputEvent.h"
#include "game/app/HubCall.h"

// One recorded input of frame `frame`: a device change queued into it, a call the autoplay
// bot made on the input hub in it, or the window losing or regaining focus just before it
// (which pauses a level as a key would).
// The bot holds the stick with the same call every frame: such a run is one entry, made
// once a frame up to `through` as the first hub call of each of those frames.
struct ReplayInput {
    enum class Kind { Device, Hub, Focus };
    int64_t frame = 0;
    Kind kind = Kind::Device;
    engine::InputEvent device;
    HubCall call;
    int64_t through = 0;  // hub calls: the last frame of the run (frame for a single call)
    bool focused = false;
};

struct ReplayFile {
    // Raised whenever a change to the game would make older recordings play differently.
    static constexpr int kVersion = 1;

    uint64_t seed = 1;
    std::string scene = "1";
    int mode = 0;   // 0: as the selection record holds it
    int level = 0;
    double fixedDt = 1.0 / 60.0;
    int screenWidth = 0;
    int screenHeight = 0;
    std::optional<bool> consent;  // the advert consent answer, when one was given
    // Whether the run counted as online: house adverts draw random numbers only then.
    bool online = false;
    engine::Json prefs = engine::Json::object();
    int64_t frames = 0;
    std::vector<ReplayInput> input;
    std::vector<uint64_t> checksums;  // [k - 1] at second k
    std::vector<std::string> results;

    engine::Json ToJson() const;
    // The replay in document, or nothing with the reason in error.
    static std::optional<ReplayFile> Parse(const engine::Json& document, std::string& error);
    static std::optional<ReplayFile> Load(const std::string& file, std::string& error);
    // False with the reason in error when the file cannot be written.
    bool Save(const std::string& file, std::string& error) const;
};

// A checksum as the file writes it: 16 hexadecimal digits.
std::string ChecksumText(uint64_t checksum);
