/*
 * Turns a clip's curves into a joint pose at one time, and into the distance its root travels
 * between two times.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

void AnimClip::Sample(float t, Pose& out) const {
    // Starting from a fresh Pose leaves joints without a track at rest, whatever out held before.
    out = Pose();
    for (const Track& track : tracks) {
        out[track.joint] = QuatFromEuler(track.euler.Sample(t, length, loop));
    }
    out.pelvisOffset = pelvisOffset.Sample(t, length, loop);
}

glm::vec3 AnimClip::RootDelta(double from, double to, bool looping) const {
    if (rootMotion.empty() || to <= from) return glm::vec3(0.0f);
    auto at = [&](double t) { return rootMotion.Sample(static_cast<float>(t), length, false); };
    if (!looping) return at(std::min(to, static_cast<double>(length))) - at(std::min(from, static_cast<double>(length)));
    const double cycleFrom = std::floor(from / length);
    const double cycleTo = std::floor(to / length);
    const double inFrom = from - cycleFrom * length;
    const double inTo = to - cycleTo * length;
    if (cycleFrom == cycleTo) return at(inTo) - at(inFrom);
    const glm::vec3 cycle = at(length) - at(0.0);
    // Rest of the first cycle, whole cycles between, start of the last. With length 0.8 and a
    // steady 1.2 per cycle, 0.6 to 1.8 gives 0.3 + 1.2 + 0.3 = 1.8.
    return (at(length) - at(inFrom)) + static_cast<float>(cycleTo - cycleFrom - 1.0) * cycle + (at(inTo) - at(0.0));
}

}  // namespace engine
