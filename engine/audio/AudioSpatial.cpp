/*
 * Turns the offset between listener and source into one gain and one pan, with spatialBlend
 * weighing both against plain 2D.
 */
#include "engine/audio/AudioSpatial.h"

#include <algorithm>

namespace engine {

SpatialMix AudioSpatial::Compute(const glm::vec3& listenerPosition, const glm::vec3& listenerRight,
                                 const glm::vec3& sourcePosition, float spatialBlend, float minDistance) {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const glm::vec3 offset = sourcePosition - listenerPosition;
    const float distance = glm::length(offset);
    const float reach = std::max(minDistance, 0.0f);
    // With minDistance 2 and distance 8 this gives 0.25; a zero distance stays at full level.
    const float attenuation = distance > reach && distance > 0.0f ? reach / distance : 1.0f;
    float side = 0.0f;
    const float rightLength = glm::length(listenerRight);
    // Too short a vector has no usable direction, so the pan stays centred.
    if (distance > 1e-4f && rightLength > 1e-6f) {
        side = std::clamp(glm::dot(offset / distance, listenerRight / rightLength), -1.0f, 1.0f);
    }
    SpatialMix mix;
    mix.gain = (1.0f - blend) + blend * attenuation;
    mix.pan = blend * side;
    return mix;
}

}  // namespace engine
