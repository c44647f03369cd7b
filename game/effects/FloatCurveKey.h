#pragma once
// One key of a FloatCurve: a value at a time.
#include "engine/core/Component.h"

struct FloatCurveKey {
    ALLEY_RECORD(FloatCurveKey)

    float time = 0.0f;
    float value = 0.0f;
};
