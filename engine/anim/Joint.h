#pragma once
// The mannequin's joints. Model space: +y up, the figure faces +z (Transform::forward),
// its left side is +x.
#include <glm/glm.hpp>

namespace engine {

enum class Joint : int {
    Pelvis,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftForearm,
    LeftHand,
    RightUpperArm,
    RightForearm,
    RightHand,
    LeftThigh,
    LeftShin,
    LeftFoot,
    RightThigh,
    RightShin,
    RightFoot,
};

inline constexpr int kJointCount = 17;

// A joint of the rest pose. Parents come before their children in the joint order.
struct JointInfo {
    const char* name;      // as clip files write it: "pelvis", "leftUpperArm", ...
    int parent;            // joint index, -1 for the pelvis
    glm::vec3 restOffset;  // from the parent joint in the parent's frame (the pelvis: from the model origin)
    glm::vec3 boneAxis;    // unit direction the bone runs along in its own frame
    float length;          // metres from the joint along boneAxis
    float radius;          // half the bone's thickness front to back
    float halfWidth;       // half the bone's width side to side (torso boxes are wider than deep)
};

}  // namespace engine
