/*
 * Poses the skeleton, evaluates it into one matrix per joint and checks where joint origins and
 * bone ends land. The tests go through the local Evaluate, which wraps the out-parameter form of
 * Rig::Evaluate, and read positions with Origin. The last two tests evaluate the rest pose as well
 * and use it as the reference for the posed figure.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Rig.h"
#include "engine/core/MathUtil.h"

using engine::Joint;
using engine::Rig;

namespace {

// The fourth column of an affine matrix is its translation, which is where the joint sits.
glm::vec3 Origin(const glm::mat4& m) { return glm::vec3(m[3]); }

std::array<glm::mat4, engine::kJointCount> Evaluate(const engine::Pose& pose, const glm::mat4& root = glm::mat4(1.0f)) {
    std::array<glm::mat4, engine::kJointCount> m;
    Rig::Evaluate(pose, root, m);
    return m;
}

TEST(Rig, JointsComeAfterTheirParentsAndAreFoundByName) {
    const auto joints = Rig::Joints();
    for (int i = 0; i < engine::kJointCount; ++i) {
        // With each parent ahead of its children, one forward pass finds the parent's matrix
        // already computed. The root passes too, since -1 is below 0.
        EXPECT_LT(joints[i].parent, i) << joints[i].name;
        EXPECT_EQ(Rig::Find(joints[i].name), static_cast<Joint>(i));
    }
    EXPECT_EQ(joints[0].parent, -1);
    EXPECT_FALSE(Rig::Find("tail"));
}

TEST(Rig, RestPoseStandsAboutOnePointEightMetresOnTheGround) {
    const auto m = Evaluate(Rig::RestPose());
    const float top = Rig::BoneEnd(Joint::Head, m[static_cast<int>(Joint::Head)]).y;
    EXPECT_NEAR(top, Rig::kHeight, 1e-4f);
    for (Joint foot : {Joint::LeftFoot, Joint::RightFoot}) {
        // The foot joint sits about one radius above the sole, so taking the radius off should
        // give ground level, within 2 cm.
        const float sole = Origin(m[static_cast<int>(foot)]).y - Rig::Info(foot).radius;
        EXPECT_NEAR(sole, 0.0f, 0.02f);
    }
    // Left is +x for a figure facing +z.
    EXPECT_GT(Origin(m[static_cast<int>(Joint::LeftHand)]).x, 0.1f);
    EXPECT_LT(Origin(m[static_cast<int>(Joint::RightHand)]).x, -0.1f);
    EXPECT_GT(Rig::BoneEnd(Joint::LeftFoot, m[static_cast<int>(Joint::LeftFoot)]).z, 0.1f);
}

TEST(Rig, ARotationCarriesTheChildrenAndNothingElse) {
    engine::Pose pose;
    // Turning -90 degrees about x takes the hanging leg from -y to +z, so the knee ends level with
    // the hip and one thigh length in front of it.
    pose[Joint::LeftThigh] = engine::QuatFromEuler({-90, 0, 0});  // leg raised straight forward
    const auto rest = Evaluate(Rig::RestPose());
    const auto m = Evaluate(pose);
    const glm::vec3 hip = Origin(m[static_cast<int>(Joint::LeftThigh)]);
    const glm::vec3 knee = Origin(m[static_cast<int>(Joint::LeftShin)]);
    EXPECT_NEAR(knee.y, hip.y, 1e-4f);
    EXPECT_NEAR(knee.z - hip.z, Rig::Info(Joint::LeftThigh).length, 1e-4f);
    EXPECT_GT(Origin(m[static_cast<int>(Joint::LeftFoot)]).z, 0.8f);
    for (Joint j : {Joint::RightThigh, Joint::RightShin, Joint::RightFoot, Joint::Head, Joint::LeftHand}) {
        // Exact equality holds because none of these joints descends from the left thigh, so the
        // same inputs go through the same operations in both evaluations.
        EXPECT_EQ(Origin(m[static_cast<int>(j)]), Origin(rest[static_cast<int>(j)])) << Rig::Info(j).name;
    }
}

TEST(Rig, PelvisOffsetAndModelTransformMoveTheWholeFigure) {
    engine::Pose pose;
    pose.pelvisOffset = {0.0f, -0.1f, 0.0f};
    const glm::mat4 root = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)) *
                           glm::mat4_cast(engine::QuatFromEuler({0, 90, 0}));
    const auto rest = Evaluate(Rig::RestPose());
    const auto m = Evaluate(pose, root);
    for (int i = 0; i < engine::kJointCount; ++i) {
        const glm::vec3 p = Origin(rest[i]) + glm::vec3(0, -0.1f, 0);
        // The turn maps (x, y, z) to (z, y, -x), and the translation, being on the left of the
        // product, applies after it. A rest point (0.2, 1.0, 0.1) is lowered to y 0.9 and lands at
        // (5.1, 0.9, -0.2).
        const glm::vec3 expected(5.0f + p.z, p.y, -p.x);  // a quarter turn left: forward becomes +x
        EXPECT_NEAR(glm::distance(Origin(m[i]), expected), 0.0f, 1e-4f) << Rig::Joints()[i].name;
    }
}

}  // namespace
