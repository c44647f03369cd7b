/*
 * Ties a light's fields to their names in content files and packs the component into the plain
 * value a render frame carries.
 */
#include "engine/render/Light.h"

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"

namespace engine {

ALLEY_TYPE(Light)
void Light::Describe(Schema<Light>& s) {
    s.field("type", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity, NumberRange::AtLeast(0))
        .field("shadows", &Light::shadows)
        .field("shadowDistance", &Light::shadowDistance, NumberRange::AtLeast(0));
}

DirectionalLight Light::ToDirectional(const glm::vec3& ambient) const {
    DirectionalLight light;
    light.direction = transform().forward();
    // Alpha is dropped; strength travels separately as intensity.
    light.colour = {color.r, color.g, color.b};
    light.intensity = intensity;
    light.ambient = ambient;
    // Hard and Soft both give true, so this flag doesn't tell them apart.
    light.castShadows = shadows != LightShadows::None;
    light.shadowDistance = shadowDistance;
    return light;
}

}  // namespace engine
