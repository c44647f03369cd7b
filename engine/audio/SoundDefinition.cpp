/*
 * Evaluates a breakpoint curve, holding the end values outside its range.
 */
#include "engine/audio/SoundDefinition.h"

#include <cmath>

namespace engine {

float SoundCurve::At(float t) const {
    if (points.empty()) return 0.0f;
    if (t <= points.front().time) return points.front().value;
    if (t >= points.back().time) return points.back().value;
    size_t i = 1;
    while (points[i].time < t) ++i;
    const Point& a = points[i - 1];
    const Point& b = points[i];
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    // Halfway from 200 to 800 this gives 400, where the linear form gives 500.
    if (geometric) return a.value * std::pow(b.value / a.value, u);
    return a.value + (b.value - a.value) * u;
}

}  // namespace engine
