/*
 * Gives static access to the current world's clocks: every getter reads through State(), so
 * changing the current world changes what they return. The running totals are kept as doubles and
 * narrowed to float only on the way out.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

TimeState& Time::State() { return World::Current().time(); }
float Time::time() { return static_cast<float>(State().time); }
float Time::deltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::timeSinceLevelLoad() { return static_cast<float>(State().timeSinceLevelLoad); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return State().frameCount; }

}  // namespace engine
