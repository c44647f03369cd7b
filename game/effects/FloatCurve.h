#pragma once
// A curve of one float over time, authored in content as keys in increasing time. Before
// the first key and after the last it holds the end values; an empty curve reads 0.
// Smooth curves pass through every key with Catmull-Rom slopes and rest at both ends.
#include <vector>

#include "game/effects/FloatCurveKey.h"

struct FloatCurve {
    ALLEY_RECORD(FloatCurve)

    std::vector<FloatCurveKey> keys;
    bool smooth = true;

    float Evaluate(float t) const;
};
