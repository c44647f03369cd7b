#pragma once
// The humanoid mannequin every character is drawn as: a fixed list of joints for a figure
// about 1.83 m tall, and the evaluation of a pose into world-space joint matrices.
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <string_view>

#include "engine/anim/Joint.h"
#include "engine/anim/Pose.h"

namespace engine {

class Rig {
public:
    // Top of the head above the soles in the rest pose.
    static constexpr float kHeight = 1.83f;

    static std::span<const JointInfo, kJointCount> Joints();
    static const JointInfo& Info(Joint joint);
    // The joint a clip file names, or nothing.
    static std::optional<Joint> Find(std::string_view name);

    // Standing straight, arms hanging, every local rotation identity.
    static Pose RestPose() { return Pose(); }

    // World matrix of every joint: origin at the joint, axes of the joint's frame (its bone
    // runs along JointInfo::boneAxis). root is the model object's local-to-world matrix.
    static void Evaluate(const Pose& pose, const glm::mat4& root, std::array<glm::mat4, kJointCount>& out);
    // Where a bone ends (the tip of the hand, the toe) for a matrix from Evaluate.
    static glm::vec3 BoneEnd(Joint joint, const glm::mat4& jointWorld);
};

}  // namespace engine
