/*
 * Checks render components inside a small World: which camera counts as main, what it sees, how
 * mesh bounds and cache keys are derived, and how particle pools follow their object's life. The
 * fixture builds one camera on a rig, and renderers made by Box are judged against that camera's
 * view. Tests change activity, tags, transforms or settings and then ask the component again, with
 * no refresh in between; only particle ageing needs World::Step. MeshShape needs no world and is
 * tested on its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// A world with the fight camera: 10 units in front of the street, a half turn about y.
class RenderComponents : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RenderSystem::RegisterTypes();
        rig = &world.CreateGameObject("Rig");
        rig->transform().SetPosition({0, 2, 10});
        rig->transform().SetRotation(QuatFromEuler({0, 180, 0}));
        // The camera is a child without an offset of its own, so tests can move the rig and shake
        // the camera separately.
        GameObject& cam = world.CreateGameObject("Main Camera", &rig->transform());
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->fieldOfView = 40.0f;
    }

    // size is in full edge lengths, so the default box reaches 0.5 to each side.
    MeshRenderer& Box(const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f)) {
        GameObject& o = world.CreateGameObject("Box");
        o.transform().SetPosition(position);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.size = size;
        return r;
    }

    World world;
    GameObject* rig = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderComponents, MainCameraIsTheEnabledOneOnTheFirstActiveTaggedObject) {
    EXPECT_EQ(Camera::main(), camera);
    GameObject& second = world.CreateGameObject("Second");
    second.SetTag("MainCamera");
    Camera& other = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera) << "creation order decides";
    // Disabling the component is enough to pass the role on, although its object is still active
    // and tagged.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &other);
    camera->SetEnabled(true);
    rig->SetActive(false);
    EXPECT_EQ(Camera::main(), &other) << "an inactive parent hides the camera";
    second.SetTag("Untagged");
    // The first camera is still hidden by its rig and the second has lost its tag, so no candidate
    // is left and the result is null.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderComponents, CameraViewIsTheWorldPoseIncludingLocalOffsets) {
    CameraView view = camera->View();
    EXPECT_NEAR(view.position.z, 10.0f, 1e-5f);
    EXPECT_NEAR(view.forward().z, -1.0f, 1e-5f);
    // A shake moves the camera inside its rig: the rig's right is world −x.
    camera->transform().SetLocalPosition({0.3f, 0.1f, 0.0f});
    // The earlier view is a copy of the old pose, so it has to be asked for again after the move.
    view = camera->View();
    // The half turn sends local x 0.3 to world -0.3, while local y 0.1 adds to the rig's 2 to give
    // 2.1.
    EXPECT_NEAR(view.position.x, -0.3f, 1e-5f);
    EXPECT_NEAR(view.position.y, 2.1f, 1e-5f);
    const glm::vec3 before = camera->WorldToViewportPoint({0, 2, 0});
    camera->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    const glm::vec3 after = camera->WorldToViewportPoint({0, 2, 0});
    // The point lies straight ahead of the unshaken camera, which puts it in the middle of the
    // picture at 0.5, 0.5. The third component is its distance, from z = 10 to 0.
    EXPECT_NEAR(after.x, 0.5f, 1e-5f);
    EXPECT_NEAR(after.y, 0.5f, 1e-5f);
    EXPECT_NEAR(after.z, 10.0f, 1e-4f);
    EXPECT_LT(before.x, 0.5f) << "the camera moved right, so the point moves left in the picture";
}

TEST_F(RenderComponents, IsVisibleAsksTheMainCamerasView) {
    // The camera stands at z = 10 looking towards -z, so the box at z = 14 is at its back. wide is
    // centred far out at x = -15 but is 20 long, so it spans -25 to -5 and only its near end
    // reaches the view. farSide spans 11.5 to 12.5 and stays outside.
    MeshRenderer& front = Box({0, 1, 0});
    MeshRenderer& behind = Box({0, 1, 14});
    MeshRenderer& wide = Box({-15, 1, 0}, {20, 1, 1});
    MeshRenderer& farSide = Box({12, 1, 0});
    EXPECT_TRUE(front.isVisible());
    EXPECT_FALSE(behind.isVisible());
    EXPECT_TRUE(wide.isVisible()) << "a box reaching into the view is visible";
    EXPECT_FALSE(farSide.isVisible());

    front.SetEnabled(false);
    EXPECT_FALSE(front.isVisible()) << "a disabled renderer is not seen";
    front.SetEnabled(true);
    front.gameObject().SetActive(false);
    EXPECT_FALSE(front.isVisible());
    front.gameObject().SetActive(true);
    // Following the fight along the street brings the far box into view.
    rig->transform().SetPosition({12, 2, 10});
    // With the rig at x = 12, farSide is straight ahead and front is 12 units to the side.
    EXPECT_TRUE(farSide.isVisible());
    EXPECT_FALSE(front.isVisible()) << "and the box it left behind drops out";
    camera->gameObject().SetTag("Untagged");
    EXPECT_FALSE(farSide.isVisible()) << "no main camera, nothing is visible";
}

TEST_F(RenderComponents, MeshBoundsFollowKindSizeCentreAndTransform) {
    struct Case {
        const char* name;
        MeshKind kind;
        glm::vec3 size;
        float radius;
        float height;
        glm::vec3 expectedHalf;
    };
    // The 9s, the plane's 7 and the quad's 7 are settings the kind ignores, so a formula reading
    // the wrong field would show. Expected values are half sizes: a capsule's height includes its
    // caps, so 1.8 gives 0.9. A height of 0.2 is less than the diameter of 1, so the short capsule
    // becomes a sphere of radius 0.5.
    const Case cases[] = {
        {"box", MeshKind::Box, {2, 4, 6}, 9, 9, {1, 2, 3}},
        {"plane", MeshKind::Plane, {10, 7, 4}, 9, 9, {5, 0, 2}},
        {"quad", MeshKind::Quad, {3, 2, 7}, 9, 9, {1.5f, 1, 0}},
        {"sphere", MeshKind::Sphere, {9, 9, 9}, 0.5f, 9, {0.5f, 0.5f, 0.5f}},
        {"capsule", MeshKind::Capsule, {9, 9, 9}, 0.3f, 1.8f, {0.3f, 0.9f, 0.3f}},
        {"short capsule", MeshKind::Capsule, {9, 9, 9}, 0.5f, 0.2f, {0.5f, 0.5f, 0.5f}},
        {"cylinder", MeshKind::Cylinder, {9, 9, 9}, 1, 3, {1, 1.5f, 1}},
    };
    for (const Case& c : cases) {
        MeshRenderer& r = Box({0, 0, 0});
        r.mesh = c.kind;
        r.size = c.size;
        r.radius = c.radius;
        r.height = c.height;
        const Bounds local = r.localBounds();
        EXPECT_NEAR(local.extents().x, c.expectedHalf.x, 1e-5f) << c.name;
        EXPECT_NEAR(local.extents().y, c.expectedHalf.y, 1e-5f) << c.name;
        EXPECT_NEAR(local.extents().z, c.expectedHalf.z, 1e-5f) << c.name;
        // The generated mesh fills exactly the box the visibility test uses.
        const Bounds built = r.shape().Build().ComputeBounds();
        EXPECT_NEAR(built.extents().y, c.expectedHalf.y, 1e-4f) << c.name;
        EXPECT_NEAR(built.extents().x, c.expectedHalf.x, 1e-4f) << c.name;
    }
    MeshRenderer& moved = Box({5, 0, 0}, {2, 2, 2});
    moved.center = {0, 1, 0};
    moved.transform().SetLocalScale({2, 1, 1});
    const Bounds world = moved.bounds();
    // In x the centre is 5 and the half size 1 is doubled by the scale, giving 3 to 7. In y the
    // offset puts the centre at 1 with half size 1, giving 0 to 2.
    EXPECT_NEAR(world.min.x, 3.0f, 1e-5f);
    EXPECT_NEAR(world.max.x, 7.0f, 1e-5f);
    EXPECT_NEAR(world.min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(world.max.y, 2.0f, 1e-5f);
}

TEST(MeshShape, SettingsAKindIgnoresDoNotSplitTheCache) {
    // A box uses neither radius nor height, so Normalised() has to bring 0.5 and 2 to the same
    // values as 7 and -1. Equal shapes must also hash alike, or a lookup would miss the stored
    // mesh.
    const MeshShape a = MeshShape{MeshKind::Box, {1, 2, 3}, 0.5f, 2.0f}.Normalised();
    const MeshShape b = MeshShape{MeshKind::Box, {1, 2, 3}, 7.0f, -1.0f}.Normalised();
    EXPECT_EQ(a, b);
    EXPECT_EQ(MeshShape::Hash{}(a), MeshShape::Hash{}(b));
    // -0.0f equals 0.0f but has other bits, so a hash over raw bits would separate two equal
    // shapes. The plane's y of 5 is ignored and has to vanish as well.
    const MeshShape negativeZero = MeshShape{MeshKind::Plane, {1, 5, -0.0f}, 0, 0}.Normalised();
    const MeshShape zero = MeshShape{MeshKind::Plane, {1, 0, 0.0f}, 0, 0}.Normalised();
    EXPECT_EQ(negativeZero, zero);
    EXPECT_EQ(MeshShape::Hash{}(negativeZero), MeshShape::Hash{}(zero));
    const MeshShape nan = MeshShape{MeshKind::Sphere, {}, std::nanf(""), 0}.Normalised();
    EXPECT_EQ(nan, nan) << "a shape must equal itself or the cache grows every frame";
    EXPECT_NE(a, (MeshShape{MeshKind::Box, {1, 2, 4}}.Normalised()));
}

TEST_F(RenderComponents, ParticlesPlayOnEnableAtTheObjectAndClearWhenDeactivated) {
    GameObject& o = world.CreateGameObject("Sparks");
    // Inactive before the component is added, so the settings below are in place when it wakes and
    // fires its first burst.
    o.SetActive(false);
    o.transform().SetPosition({3, 1, 0});
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    p.burstCount = 12;
    p.maxParticles = 20;
    // Zero speed keeps the particles at the object, which the x = 3 check needs. One fixed
    // lifetime of 0.5 makes the steps plain: alive at 0.3, gone at 0.6.
    p.startSpeedMin = p.startSpeedMax = 0.0f;
    p.startLifetimeMin = p.startLifetimeMax = 0.5f;
    EXPECT_EQ(p.pool(), nullptr) << "no pool until the object wakes";
    o.SetActive(true);
    ASSERT_NE(p.pool(), nullptr);
    EXPECT_EQ(p.particleCount(), 12);
    EXPECT_NEAR(p.pool()->particle(0).position.x, 3.0f, 1e-5f);
    const ParticlePool::Particle* storage = &p.pool()->particle(0);

    world.Step(0.3);
    EXPECT_EQ(p.particleCount(), 12);
    world.Step(0.3);
    EXPECT_EQ(p.particleCount(), 0) << "particles age in the frame";

    o.SendMessage("Play");
    // Play brings 12 and this asks for 50 more; 62 would not fit, so the count ends at
    // maxParticles, 20.
    p.Emit(50);
    EXPECT_EQ(p.particleCount(), 20) << "bursts stop at the pool's size";
    EXPECT_EQ(&p.pool()->particle(0), storage) << "replaying reuses the same pool";
    o.SetActive(false);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(RenderComponents, CopiesOfAParticleObjectGetTheirOwnPool) {
    GameObject& o = world.CreateGameObject("Dust");
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    p.burstCount = 4;
    p.additive = true;
    // The original was already active when burstCount was set, while the copy wakes with the
    // setting in place, so the 4 particles are expected of the copy.
    GameObject& copy = world.Instantiate(o);
    ParticleSystem* q = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->additive);
    ASSERT_NE(q->pool(), nullptr);
    EXPECT_NE(q->pool(), p.pool());
    EXPECT_EQ(q->particleCount(), 4);
}

}  // namespace
}  // namespace engine
