/*
 * Blends poses joint by joint, slerping the rotations and mixing the pelvis offset linearly.
 */
#include "engine/anim/Pose.h"

namespace engine {

void Pose::BlendTowards(const Pose& other, float weight) {
    for (int i = 0; i < kJointCount; ++i) rotations[i] = glm::slerp(rotations[i], other.rotations[i], weight);
    pelvisOffset = glm::mix(pelvisOffset, other.pelvisOffset, weight);
}

}  // namespace engine
