/*
 * Converts between Euler degrees and quaternions and builds look rotations, with the degenerate
 * cases handled explicitly.
 */
#include "engine/core/MathUtil.h"

#include <cmath>

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Inverse of Y * X * Z: read pitch from the rotated forward's y, the rest from the matrix.
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the value just past 1, where asin would give NaN.
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At a pitch of 90 degrees up or down, yaw and roll turn about the same axis, so roll is
        // set to 0 and yaw carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings angles into [0, 360): -90 becomes 270, and -0.0001 becomes 0 instead of nearly
        // 360.
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        if (deg[i] >= 359.9995f) deg[i] = 0.0f;
    }
    return deg;
}

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 r = glm::cross(up, f);
    // Up is parallel to the direction, so z stands in for it.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
