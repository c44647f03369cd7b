/*
 * Builds the sun's orthographic view for the shadow map. Cover wraps the visible slice in a
 * sphere, and Around puts a box about a sphere, seen along the light and snapped to whole texels;
 * Fit joins the two without padding. DepthRange and Offset let a caller that keeps a padded map
 * judge its depth scale and how far the view has drifted.
 */
#include "engine/render/ShadowProjection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// A zero light direction cannot be normalised, so it counts as straight down.
glm::vec3 Direction(const glm::vec3& lightDirection) {
    return glm::dot(lightDirection, lightDirection) > 0.0f ? glm::normalize(lightDirection)
                                                           : glm::vec3(0.0f, -1.0f, 0.0f);
}

// lookAt breaks down when up is parallel to the view, so a light within about 8 degrees of
// vertical uses z instead.
glm::vec3 UpFor(const glm::vec3& dir) {
    return std::fabs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Adds pad texels on each side at the unpadded texel size: radius 10, map 1000 and pad 50 give 10
// + 50 * 0.02 = 11.
float HalfSide(float radius, int mapSize, int pad) {
    return radius + static_cast<float>(pad) * 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
}

}  // namespace

ShadowCover ShadowProjection::Cover(const CameraView& camera, float aspect, float distance) {
    // The camera's own aspect wins when positive, then the caller's, then 16:9.
    const float a = camera.aspect > 0.0f ? camera.aspect : (aspect > 0.0f ? aspect : 16.0f / 9.0f);
    const float nearD = std::max(camera.nearClip, 1e-3f);
    // Keeps the far distance beyond the near one even when distance is 0 or negative, so the slice
    // never turns inside out.
    const float farD = std::max(std::min(camera.farClip, distance), nearD + 1e-3f);
    const float tanY = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float tanX = tanY * a;
    const glm::vec3 f = camera.forward();
    const glm::vec3 r = camera.right();
    const glm::vec3 u = camera.up();

    // A sphere around the covered slice keeps the box's size fixed as the camera turns.
    glm::vec3 corners[8];
    glm::vec3 centre(0.0f);
    int i = 0;
    for (float d : {nearD, farD}) {
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f}) {
                corners[i] = camera.position + f * d + r * (sx * tanX * d) + u * (sy * tanY * d);
                centre += corners[i];
                ++i;
            }
        }
    }
    centre /= 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounds up to the next quarter unit, 10.1 to 10.25, so rounding noise in the corners rarely
    // changes the box and with it the texel size.
    return {centre, std::ceil(radius * 4.0f) / 4.0f};
}

glm::mat4 ShadowProjection::Fit(const CameraView& camera, float aspect, const glm::vec3& lightDirection,
                                float distance, int mapSize) {
    const ShadowCover cover = Cover(camera, aspect, distance);
    return Around(cover.centre, cover.radius, lightDirection, mapSize, 0);
}

glm::mat4 ShadowProjection::Around(const glm::vec3& centre, float radius, const glm::vec3& lightDirection,
                                   int mapSize, int pad) {
    const float half = HalfSide(radius, mapSize, pad);
    const glm::vec3 dir = Direction(lightDirection);
    // The eye stands kCasterMargin outside the box, so casters between the sun and the box still
    // land in the map. The far plane lies half beyond the centre, at 2 * half + kCasterMargin.
    const glm::mat4 view = glm::lookAt(centre - dir * (half + kCasterMargin), centre, UpFor(dir));
    const glm::mat4 projection = glm::ortho(-half, half, -half, half, 0.0f, 2.0f * half + kCasterMargin);
    glm::mat4 lightViewProjection = projection * view;

    // Move the box by less than a texel so the world origin lands on a texel corner.
    const float texels = static_cast<float>(std::max(mapSize, 1) + 2 * std::max(pad, 0)) * 0.5f;
    // Clip space is 2 units wide, so half the padded map size is the texels per unit. With 1024
    // texels, an origin at 0.1 sits at texel 51.2 and is moved back by 0.2 / 512. Without this,
    // shadow edges would crawl as the camera moves. The projection is orthographic, so no divide
    // by w is needed.
    const glm::vec4 origin = lightViewProjection * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec2 texel = glm::vec2(origin) * texels;
    const glm::vec2 snap = (glm::round(texel) - texel) / texels;
    lightViewProjection = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * lightViewProjection;
    return lightViewProjection;
}

float ShadowProjection::DepthRange(float radius, int mapSize, int pad) {
    // Must match the far plane used in Around, or depth biases scaled by it would be off.
    return 2.0f * HalfSide(radius, mapSize, pad) + kCasterMargin;
}

float ShadowProjection::Offset(const glm::vec3& from, const glm::vec3& to, const glm::vec3& lightDirection) {
    const glm::vec3 dir = Direction(lightDirection);
    // Only the rotation is kept, so the step is measured along the light view's own axes. The
    // result is the largest axis, not the length: a step of (3, -4, 0) there gives 4.
    const glm::vec3 d = glm::mat3(glm::lookAt(glm::vec3(0.0f), dir, UpFor(dir))) * (to - from);
    return std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
}

}  // namespace engine
