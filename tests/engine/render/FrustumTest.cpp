/*
 * Tests the camera's axes and projection, the frustum built from them, and the transformation of
 * bounds. One helper supplies a camera whose view edges can be worked out by hand, and the frustum
 * cases place boxes and spheres around those edges. The tests are plain arithmetic and draw
 * nothing.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Frustum.h"

namespace engine {
namespace {

// The fight camera: a half turn about y, so it looks along −z at the street.
CameraView SideOnCamera() {
    CameraView camera;
    camera.position = {0.0f, 2.0f, 10.0f};
    camera.rotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    camera.fieldOfView = 40.0f;
    camera.nearClip = 0.3f;
    camera.farClip = 100.0f;
    // With a 40 degree field of view, ten units ahead the view reaches 10 · tan 20° = 3.64 up and
    // down and, at 16:9, 6.47 to either side. The edge cases of the frustum test depend on these
    // numbers.
    camera.aspect = 16.0f / 9.0f;
    return camera;
}

TEST(CameraView, HalfTurnLooksAlongMinusZWithRightAlongMinusX) {
    const CameraView camera = SideOnCamera();
    EXPECT_NEAR(camera.forward().z, -1.0f, 1e-5f);
    EXPECT_NEAR(camera.right().x, -1.0f, 1e-5f);
    EXPECT_NEAR(camera.up().y, 1.0f, 1e-5f);
    // What is on its right shows on the right of the picture.
    const glm::vec4 clip = camera.ViewProjection(0.0f) * glm::vec4(-3.0f, 2.0f, 0.0f, 1.0f);
    EXPECT_GT(clip.x / clip.w, 0.1f);
}

TEST(CameraView, LookAtFacesTheTarget) {
    const CameraView camera = CameraView::LookAt({0, 2, 10}, {0, 2, 0});
    EXPECT_NEAR(camera.forward().z, -1.0f, 1e-5f);
    const glm::vec4 clip = camera.ViewProjection(1.0f) * glm::vec4(0, 2, 0, 1);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
}

TEST(Frustum, PointsAndBoxesAgainstTheSideOnView) {
    const Frustum frustum(SideOnCamera().ViewProjection(0.0f));
    struct Case {
        const char* name;
        glm::vec3 centre;
        glm::vec3 halfSize;
        bool visible;
    };
    const Case cases[] = {
        {"ahead", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, true},
        {"behind the camera", {0, 2, 12}, {0.5f, 0.5f, 0.5f}, false},
        {"closer than the near plane", {0, 2, 9.9f}, {0.05f, 0.05f, 0.05f}, false},
        {"past the far plane", {0, 2, -95}, {0.5f, 0.5f, 0.5f}, false},
        {"far off to the left", {40, 2, 0}, {0.5f, 0.5f, 0.5f}, false},
        {"straddling the right edge", {-7.0f, 2, 0}, {1.5f, 0.5f, 0.5f}, true},
        {"just past the right edge", {-8.0f, 2, 0}, {0.5f, 0.5f, 0.5f}, false},
        {"above the view", {0, 12, 0}, {0.5f, 0.5f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.Intersects(Bounds{c.centre - c.halfSize, c.centre + c.halfSize}), c.visible) << c.name;
        // The sphere's radius is the box's half diagonal, 0.87 for half sides of 0.5, so it
        // reaches farther than the box. A case meant to be outside must lie far enough out for the
        // sphere to miss too.
        EXPECT_EQ(frustum.Intersects(c.centre, glm::length(c.halfSize)), c.visible) << c.name;
    }
    EXPECT_TRUE(frustum.Contains({0, 2, 0}));
    EXPECT_FALSE(frustum.Contains({0, 2, 11}));
}

TEST(Bounds, TransformedWidensUnderRotationAndFollowsTranslation) {
    const Bounds unit{{-1, -1, -1}, {1, 1, 1}};
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}), glm::radians(45.0f), {0, 1, 0});
    const Bounds moved = unit.Transformed(m);
    EXPECT_NEAR(moved.center().x, 5.0f, 1e-5f);
    // A half side of 1 turned by 45 degrees reaches cos 45° + sin 45° = 1.414 along x and z, while
    // y, the axis of the turn, keeps 1.
    EXPECT_NEAR(moved.extents().x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(moved.extents().y, 1.0f, 1e-5f);
    EXPECT_NEAR(moved.extents().z, std::sqrt(2.0f), 1e-5f);
}

}  // namespace
}  // namespace engine
