/*
 * Fits a light matrix around what a camera sees and checks it by pushing world points through it.
 * One test asks that points in the near view land inside the clip cube and that the world origin
 * falls on a texel boundary; the other fits twice around a small camera step and compares where
 * one point lands. Clip coordinates are read without dividing by w.
 */
#include <gtest/gtest.h>

#include "engine/render/ShadowProjection.h"

namespace engine {
namespace {

TEST(ShadowProjection, CoversTheNearViewAndSnapsToTexels) {
    const CameraView camera = CameraView::LookAt({3.3f, 2.0f, 10.0f}, {3.3f, 1.0f, 0.0f}, 40.0f);
    const int size = 1024;
    const glm::mat4 light = ShadowProjection::Fit(camera, 16.0f / 9.0f, {-0.4f, -1.0f, -0.3f}, 30.0f, size);
    for (const glm::vec3& p : {glm::vec3(3.3f, 0.0f, 0.0f), glm::vec3(-5.0f, 0.0f, -5.0f), glm::vec3(12.0f, 3.0f, 2.0f)}) {
        const glm::vec4 clip = light * glm::vec4(p, 1.0f);
        EXPECT_LT(std::fabs(clip.x), 1.0f);
        EXPECT_LT(std::fabs(clip.y), 1.0f);
        EXPECT_GT(clip.z, -1.0f);
        EXPECT_LT(clip.z, 1.0f);
    }
    const glm::vec4 origin = light * glm::vec4(0, 0, 0, 1);
    // Clip x runs from -1 to 1 across the map, so half the size converts it to texels: 0.25 at
    // size 1024 is 128 texels from the centre.
    const float texels = origin.x * size * 0.5f;
    EXPECT_NEAR(texels, std::round(texels), 1e-2f);
    // A tall wall far behind the covered part still lands in the depth range as a caster.
    const glm::vec4 high = light * glm::vec4(3.3f, 25.0f, -5.0f, 1.0f);
    EXPECT_GT(high.z, -1.0f);
}

TEST(ShadowProjection, FollowingTheCameraByPartOfATexelKeepsTexelsInPlace) {
    CameraView camera = CameraView::LookAt({0.0f, 2.0f, 10.0f}, {0.0f, 1.0f, 0.0f}, 40.0f);
    const int size = 2048;
    const glm::mat4 a = ShadowProjection::Fit(camera, 16.0f / 9.0f, {0, -1, -0.5f}, 30.0f, size);
    camera.position.x += 0.013f;
    const glm::mat4 b = ShadowProjection::Fit(camera, 16.0f / 9.0f, {0, -1, -0.5f}, 30.0f, size);
    const glm::vec4 pa = a * glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec4 pb = b * glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    const float shift = (pb.x - pa.x) * size * 0.5f;
    // A shift of zero passes too. A fraction would make shadow edges crawl while the camera moves.
    EXPECT_NEAR(shift, std::round(shift), 1e-2f) << "a world point moves by whole texels only";
}

}  // namespace
}  // namespace engine
