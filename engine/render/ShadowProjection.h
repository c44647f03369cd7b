#pragma once
// The light's view for the shadow map: an orthographic box around the near part of the
// camera's view, turned to the light and snapped to whole shadow texels so that shadows
// do not shimmer while the camera follows the fight.
#include <glm/glm.hpp>

#include "engine/render/CameraView.h"

namespace engine {

class ShadowProjection {
public:
    // Extra depth behind the covered part, so tall things off screen still cast onto it.
    static constexpr float kCasterMargin = 60.0f;

    // lightDirection is the way the light travels; distance is how far from the camera
    // shadows reach; mapSize is the shadow map's side in texels.
    static glm::mat4 Fit(const CameraView& camera, float aspect, const glm::vec3& lightDirection, float distance,
                         int mapSize);
};

}  // namespace engine
