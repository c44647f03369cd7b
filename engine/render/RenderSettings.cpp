/*
 * Describes the scene's fog and ambient settings to the schema and converts the fog fields into
 * the plain Fog that a frame carries.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Schema.h"

namespace engine {

ALLEY_TYPE(RenderSettings)
void RenderSettings::Describe(Schema<RenderSettings>& s) {
    s.field("ambientLight", &RenderSettings::ambientLight)
        .field("fog", &RenderSettings::fog)
        .field("fogMode", &RenderSettings::fogMode)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogDensity", &RenderSettings::fogDensity, NumberRange::AtLeast(0))
        .field("fogStartDistance", &RenderSettings::fogStartDistance, NumberRange::AtLeast(0))
        .field("fogEndDistance", &RenderSettings::fogEndDistance, NumberRange::AtLeast(0));
}

Fog RenderSettings::ToFog() const {
    Fog f;
    // The fog switch wins over fogMode, which has no off value of its own.
    if (!fog) {
        f.mode = Fog::Mode::Off;
    } else if (fogMode == FogMode::Linear) {
        f.mode = Fog::Mode::Linear;
    } else if (fogMode == FogMode::Exponential) {
        f.mode = Fog::Mode::Exponential;
    } else {
        f.mode = Fog::Mode::ExponentialSquared;
    }
    // Copied in every mode, even Off; the mode decides which of them matter.
    f.colour = {fogColor.r, fogColor.g, fogColor.b};
    f.density = fogDensity;
    f.start = fogStartDistance;
    f.end = fogEndDistance;
    return f;
}

}  // namespace engine
