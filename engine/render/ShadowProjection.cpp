#include "engine/render/ShadowProjection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 ShadowProjection::Fit(const CameraView& camera, float aspect, const glm::vec3& lightDirection,
                                float distance, int mapSize) {
    const float a = camera.aspect > 0.0f ? camera.aspect : (aspect > 0.0f ? aspect : 16.0f / 9.0f);
    const float nearD = std::max(camera.nearClip, 1e-3f);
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
    radius = std::ceil(radius * 4.0f) / 4.0f;

    glm::vec3 dir = glm::dot(lightDirection, lightDirection) > 0.0f ? glm::normalize(lightDirection)
                                                                     : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 view = glm::lookAt(centre - dir * (radius + kCasterMargin), centre, up);
    const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasterMargin);
    glm::mat4 lightViewProjection = projection * view;

    // Move the box by less than a texel so the world origin lands on a texel corner.
    const float half = static_cast<float>(std::max(mapSize, 1)) * 0.5f;
    const glm::vec4 origin = lightViewProjection * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec2 texel = glm::vec2(origin) * half;
    const glm::vec2 snap = (glm::round(texel) - texel) / half;
    lightViewProjection = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * lightViewProjection;
    return lightViewProjection;
}

}  // namespace engine
