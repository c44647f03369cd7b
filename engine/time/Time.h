#pragma once
// The clocks every behaviour reads. Values belong to the current World; headless runs
// step them by a fixed frame time so equal seeds and inputs give equal runs.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;                // scaled seconds since start
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double timeSinceLevelLoad = 0.0;  // scaled, reset by each scene load
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall is not replayed as one huge step
    int maxFixedStepsPerFrame = 8;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;  // between frames, "next frame" means the coming one
    double fixedAccumulator = 0.0;
};

class Time {
public:
    static float time();
    // Inside FixedUpdate this is fixedDeltaTime, as behaviours expect.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static TimeState& State();
};

}  // namespace engine
