#pragma once
// The light's view for the shadow map: an orthographic box around the near part of the
// camera's view, turned to the light and snapped to whole shadow texels so that shadows
// do not shimmer while the camera follows the fight.
#include <glm/glm.hpp>

#include "engine/render/CameraView.h"

namespace engine {

// The sphere around the part of the camera's view that shadows reach.
struct ShadowCover {
    glm::vec3 centre{0.0f};
    float radius = 1.0f;
};

class ShadowProjection {
public:
    // Extra depth behind the covered part, so tall things off screen still cast onto it.
    static constexpr float kCasterMargin = 60.0f;

    // distance is how far from the camera shadows reach.
    static ShadowCover Cover(const CameraView& camera, float aspect, float distance);
    // lightDirection is the way the light travels; mapSize is the shadow map's side in
    // texels. The box around the camera's cover.
    static glm::mat4 Fit(const CameraView& camera, float aspect, const glm::vec3& lightDirection, float distance,
                         int mapSize);
    // A box around centre for a map of mapSize + 2 * pad texels: pad texels wider on every
    // side (depth included) than the box of a cover of this radius, with the same texels
    // on the same grid, so a map drawn with it shows the same shadows.
    static glm::mat4 Around(const glm::vec3& centre, float radius, const glm::vec3& lightDirection, int mapSize,
                            int pad);
    // The light's depth range of such a box, in world units.
    static float DepthRange(float radius, int mapSize, int pad);
    // How far a cover's centre is from a box's along any of the light's three axes; the
    // box around from still holds the cover while this is at most pad texels.
    static float Offset(const glm::vec3& from, const glm::vec3& to, const glm::vec3& lightDirection);
};

}  // namespace engine
