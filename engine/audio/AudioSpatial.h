#pragma once
// How far and to which side a positional sound is heard from the listener.
#include <glm/glm.hpp>

namespace engine {

struct SpatialMix {
    float gain = 1.0f;
    float pan = 0.0f;
};

class AudioSpatial {
public:
    // Full level within minDistance, then minDistance / distance; pan is the direction's
    // share along the listener's right. spatialBlend 0 is plain 2D (gain 1, centred), 1
    // fully positional, values between mix the two.
    static SpatialMix Compute(const glm::vec3& listenerPosition, const glm::vec3& listenerRight,
                              const glm::vec3& sourcePosition, float spatialBlend, float minDistance);
};

}  // namespace engine
