/*
 * Holds the mannequin's joint table and turns a pose into world matrices. Rows must stay in the
 * order of the Joint enum, because Info and Find cast between enum and index. Evaluate fills a
 * matrix per joint, and BoneEnd takes one of those to find the far end of that bone.
 */
#include "engine/anim/Rig.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Proportions of a 1.83 m figure: hips at 0.93 m, shoulders at 1.49 m, ankles at 0.06 m.
constexpr std::array<JointInfo, kJointCount> kJoints{{
    {"pelvis", -1, {0.0f, 0.96f, 0.0f}, kUp, 0.12f, 0.11f, 0.16f},
    {"spine", 0, {0.0f, 0.12f, 0.0f}, kUp, 0.18f, 0.10f, 0.14f},
    {"chest", 1, {0.0f, 0.18f, 0.0f}, kUp, 0.26f, 0.12f, 0.19f},
    {"neck", 2, {0.0f, 0.26f, 0.0f}, kUp, 0.07f, 0.05f, 0.05f},
    {"head", 3, {0.0f, 0.07f, 0.0f}, kUp, 0.24f, 0.10f, 0.09f},
    {"leftUpperArm", 2, {0.20f, 0.23f, 0.0f}, kDown, 0.31f, 0.05f, 0.05f},
    {"leftForearm", 5, {0.0f, -0.31f, 0.0f}, kDown, 0.27f, 0.04f, 0.04f},
    {"leftHand", 6, {0.0f, -0.27f, 0.0f}, kDown, 0.16f, 0.045f, 0.04f},
    {"rightUpperArm", 2, {-0.20f, 0.23f, 0.0f}, kDown, 0.31f, 0.05f, 0.05f},
    {"rightForearm", 8, {0.0f, -0.31f, 0.0f}, kDown, 0.27f, 0.04f, 0.04f},
    {"rightHand", 9, {0.0f, -0.27f, 0.0f}, kDown, 0.16f, 0.045f, 0.04f},
    {"leftThigh", 0, {0.09f, -0.03f, 0.0f}, kDown, 0.45f, 0.07f, 0.07f},
    {"leftShin", 11, {0.0f, -0.45f, 0.0f}, kDown, 0.42f, 0.055f, 0.055f},
    {"leftFoot", 12, {0.0f, -0.42f, 0.0f}, kForward, 0.20f, 0.05f, 0.05f},
    {"rightThigh", 0, {-0.09f, -0.03f, 0.0f}, kDown, 0.45f, 0.07f, 0.07f},
    {"rightShin", 14, {0.0f, -0.45f, 0.0f}, kDown, 0.42f, 0.055f, 0.055f},
    {"rightFoot", 15, {0.0f, -0.42f, 0.0f}, kForward, 0.20f, 0.05f, 0.05f},
}};
}  // namespace

std::span<const JointInfo, kJointCount> Rig::Joints() { return kJoints; }

const JointInfo& Rig::Info(Joint joint) { return kJoints[static_cast<int>(joint)]; }

std::optional<Joint> Rig::Find(std::string_view name) {
    for (int i = 0; i < kJointCount; ++i) {
        if (name == kJoints[i].name) return static_cast<Joint>(i);
    }
    return std::nullopt;
}

void Rig::Evaluate(const Pose& pose, const glm::mat4& root, std::array<glm::mat4, kJointCount>& out) {
    for (int i = 0; i < kJointCount; ++i) {
        const JointInfo& info = kJoints[i];
        glm::vec3 offset = info.restOffset;
        if (info.parent < 0) offset += pose.pelvisOffset;
        // The parent's matrix was already written in this pass because parents come first in the
        // table; a child listed earlier would read stale data from out.
        const glm::mat4& parent = info.parent < 0 ? root : out[info.parent];
        // The offset is applied before the rotation, so a joint's rotation swings its bone and
        // children but not its own origin. At rest under an identity root the chest sits at y =
        // 0.96 + 0.12 + 0.18 = 1.26.
        out[i] = glm::translate(parent, offset) * glm::mat4_cast(pose.rotations[i]);
    }
}

glm::vec3 Rig::BoneEnd(Joint joint, const glm::mat4& jointWorld) {
    const JointInfo& info = Info(joint);
    // The w of 1 makes the joint's position count, not just its rotation.
    return glm::vec3(jointWorld * glm::vec4(info.boneAxis * info.length, 1.0f));
}

}  // namespace engine
