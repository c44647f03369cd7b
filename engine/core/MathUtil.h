#pragma once
// Conversions between the content files' Euler degrees and quaternions. The order is
// the one scene files are written in: roll about z, then pitch about x, then yaw about y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);
// A rotation whose forward (+z) looks along direction, with the given up.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace engine
