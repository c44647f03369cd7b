#pragma once
// A pose of the mannequin: a local rotation per joint (identity is the rest pose) and an
// offset of the pelvis from its rest place (bobbing, crouching).
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Joint.h"

namespace engine {

struct Pose {
    std::array<glm::quat, kJointCount> rotations;
    glm::vec3 pelvisOffset{0.0f};

    Pose() { rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

    glm::quat& operator[](Joint j) { return rotations[static_cast<int>(j)]; }
    const glm::quat& operator[](Joint j) const { return rotations[static_cast<int>(j)]; }

    // Moves this pose weight of the way towards other (0 keeps it, 1 becomes other).
    void BlendTowards(const Pose& other, float weight);
};

}  // namespace engine
