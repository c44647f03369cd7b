#pragma once
// `--screenshot FILE --at SECONDS`: the scene stepped offscreen by a fixed frame time
// until its scaled time reaches SECONDS, then one 1280x720 PNG. Exits 0 when the file is
// written; a GL context that cannot be made or a file that cannot be written is an error.
namespace engine {
class Clock;
class World;
}  // namespace engine
struct Options;

// A scene whose time stands still (time scale 0) is given this much unscaled time past
// --at before the picture is taken anyway (unless --quit-after says otherwise).
inline constexpr double kScreenshotPatienceSeconds = 60.0;

int RunScreenshot(const Options& options);

// Steps the world by the clock until its scaled time reaches at or, time standing still,
// its unscaled time reaches patience. False when it gave up waiting.
bool StepToScaledTime(engine::World& world, engine::Clock& clock, double at, double patience);
