/*
 * Describes a key's two fields to the schema, with time bounded below by zero.
 */
#include "game/effects/FloatCurveKey.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(FloatCurveKey)
void FloatCurveKey::Describe(engine::Schema<FloatCurveKey>& s) {
    s.field("time", &FloatCurveKey::time, engine::NumberRange::AtLeast(0)).field("value", &FloatCurveKey::value);
}
