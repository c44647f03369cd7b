/*
 * Evaluate finds the two keys around t and blends between them, on a straight line or as a cubic
 * Hermite piece with slopes from SlopeAt.
 */
#include "game/effects/FloatCurve.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(FloatCurve)
void FloatCurve::Describe(engine::Schema<FloatCurve>& s) {
    s.field("keys", &FloatCurve::keys).field("smooth", &FloatCurve::smooth);
}

namespace {

// Slope at key i: flat at the ends, else the chord between its neighbours.
float SlopeAt(const std::vector<FloatCurveKey>& keys, size_t i) {
    if (i == 0 || i + 1 >= keys.size()) return 0.0f;
    const float span = keys[i + 1].time - keys[i - 1].time;
    return span > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / span : 0.0f;
}

}  // namespace

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The early returns leave t strictly between the end keys, and stopping two short of the end
    // keeps keys[i + 1] valid.
    size_t i = 0;
    while (i + 2 < keys.size() && t >= keys[i + 1].time) ++i;
    const FloatCurveKey& a = keys[i];
    const FloatCurveKey& b = keys[i + 1];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float u = (t - a.time) / span;
    if (!smooth) return a.value + (b.value - a.value) * u;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Slopes are per unit of time, so span scales them to the segment. At u = 0.5 the values weigh
    // 0.5 each and the slopes 0.125 and -0.125 times span.
    return (2.0f * u3 - 3.0f * u2 + 1.0f) * a.value + (u3 - 2.0f * u2 + u) * span * SlopeAt(keys, i) +
           (-2.0f * u3 + 3.0f * u2) * b.value + (u3 - u2) * span * SlopeAt(keys, i + 1);
}
