/*
 * Checks what overlap, check and ray queries find in small scenes with known positions. The scenes
 * are built with the fixture's helpers and queried through static Physics calls without stepping
 * the world, so a collider must be visible as soon as it is created, moved or switched. Most
 * probes sit just inside or just outside a surface, which ties the expected answers to exact
 * sizes: changing a size or position in a scene means working out its probes again. Layer masks
 * are tested by placing something in reach on a layer that is left out.
 */
#include <glm/gtc/constants.hpp>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Physics;
using engine::QueryTriggers;

// The scalar part comes first in this constructor, so this is the identity rotation.
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// Sorts because the order of the results is not part of what is tested. A collider reported twice
// stays twice and fails the comparison.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject().name);
    std::sort(names.begin(), names.end());
    return names;
}

class Queries : public PhysicsFixture {};

// A hit box in front of a fighter, as the attack checks cast it, against an enemy
// (a unit box at the origin) and a crate; the mask is the attacker's hit mask.
TEST_F(Queries, OverlapBoxFindsCollidersOfTheMaskOnly) {
    Box("enemy", {0, 0, 0}, {1, 1, 1}, "Enemy");
    Box("crate", {5, 0, 0}, {1, 1, 1}, "DestroyableObject");
    // Shares the enemy's place exactly, so only the mask can tell them apart.
    Box("ally", {0, 0, 0}, {1, 1, 1}, "Player");
    const uint32_t hitMask = Mask({"Enemy", "DestroyableObject"});
    struct Case {
        const char* what;
        glm::vec3 center;
        // Half extents: a centre at 0.9 with half 0.5 starts at x = 0.4, inside the enemy's face
        // at 0.5. At 1.0 it starts exactly on the face, which counts as a hit, and at 1.01 it
        // misses by 0.01.
        glm::vec3 half;
        // Turned by 45 degrees, a half width of 0.5 reaches 0.5 * 1.414 = 0.707 along x. From 1.2
        // that comes to 0.493, just past the face at 0.5, where the unturned box would stop at
        // 0.7.
        glm::quat rotation;
        uint32_t mask;
        // In alphabetical order, to match Names.
        std::vector<std::string> expected;
    } cases[] = {
        {"inside", {0.1f, 0, 0}, {0.2f, 0.2f, 0.2f}, kNoTurn, hitMask, {"enemy"}},
        {"reaching into", {0.9f, 0, 0}, {0.5f, 0.5f, 0.5f}, kNoTurn, hitMask, {"enemy"}},
        {"touching a face", {1.0f, 0, 0}, {0.5f, 0.5f, 0.5f}, kNoTurn, hitMask, {"enemy"}},
        {"just outside", {1.01f, 0, 0}, {0.5f, 0.5f, 0.5f}, kNoTurn, hitMask, {}},
        {"outside, turned to reach", {1.2f, 0, 0}, {0.5f, 0.5f, 0.5f},
         glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0, 0, 1)), hitMask, {"enemy"}},
        {"spanning both", {2.5f, 0, 0}, {2.5f, 0.5f, 0.5f}, kNoTurn, hitMask, {"crate", "enemy"}},
        {"excluded layer", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, kNoTurn, Mask({"Player"}), {"ally"}},
        {"empty mask", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, kNoTurn, 0u, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Physics::OverlapBox(c.center, c.half, c.rotation, c.mask)), c.expected) << c.what;
        // The yes-or-no form must agree with the list for the same arguments.
        EXPECT_EQ(Physics::CheckBox(c.center, c.half, c.rotation, c.mask), !c.expected.empty()) << c.what;
    }
}

TEST_F(Queries, EachShapeOverlapsWhereItsVolumeIs) {
    auto& sphere = Object("ball", {0, 0, 0}).AddComponent<engine::SphereCollider>();
    sphere.radius = 0.5f;
    auto& capsule = Object("pole", {3, 0, 0}).AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.25f;
    // Total height, so the pole ends at y = 1.5 and a probe reaching down to 1.7 misses it.
    // Sideways, the probe at 0.4 from the axis misses because the radii add up to only 0.35.
    capsule.height = 3.0f;
    auto& hull = Object("wedge", {6, 0, 0}).AddComponent<engine::MeshCollider>();
    // A corner piece whose slanted face lies on x + y + z = 1 in local space. The offset 0.2, 0.2,
    // 0.2 sums to 0.6 and is inside; 0.6, 0.6, 0.6 sums to 1.8 and is outside, although it lies
    // within the bounding box.
    hull.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    struct Case {
        glm::vec3 at;
        float radius;
        const char* expected;  // null: nothing
    } cases[] = {
        {{0.7f, 0, 0}, 0.19f, nullptr},    // gap of 0.01 to the ball
        {{0.7f, 0, 0}, 0.21f, "ball"},
        {{3, 1.4f, 0}, 0.1f, "pole"},      // near the top of the capsule's straight part
        {{3, 1.8f, 0}, 0.1f, nullptr},     // above its top cap
        {{3.4f, 0, 0}, 0.1f, nullptr},
        {{6.2f, 0.2f, 0.2f}, 0.05f, "wedge"},
        {{6.6f, 0.6f, 0.6f}, 0.05f, nullptr},  // beyond the slanted face
    };
    for (const auto& c : cases) {
        const std::vector<std::string> names = Names(Physics::OverlapSphere(c.at, c.radius));
        EXPECT_EQ(names, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
            << c.at.x << "," << c.at.y << " r=" << c.radius;
        EXPECT_EQ(Physics::CheckSphere(c.at, c.radius), c.expected != nullptr);
    }
}

// The movement component's ground test: a capsule from the body collider's centre down
// to r - 0.1 above the feet, against the ground layers only.
TEST_F(Queries, CapsuleGroundTestSeesTheFloorUnderTheFeetOnly) {
    Floor();
    engine::Rigidbody& hero = Fighter("hero", {0, 0, 0});
    const auto& capsule = *hero.GetComponent<engine::CapsuleCollider>();
    const uint32_t ground = Mask({"Environment"});
    // Reads the position on each call, so the same test can be repeated after moving the hero.
    auto grounded = [&] {
        const glm::vec3 p = hero.transform().position();
        // The lower end is 0.3 above the feet and the radius is 0.4, so the volume reaches 0.1
        // below them. With the feet at 0.05 it goes down to -0.05 and meets the floor; at 0.15 it
        // stops at 0.05 and misses.
        return Physics::CheckCapsule(p + capsule.center, p + glm::vec3(0, capsule.radius - 0.1f, 0), capsule.radius,
                                     ground);
    };
    EXPECT_TRUE(grounded());
    hero.transform().SetPosition({0, 0.05f, 0});
    EXPECT_TRUE(grounded()) << "within 0.1 of the floor still counts";
    hero.transform().SetPosition({0, 0.15f, 0});
    EXPECT_FALSE(grounded()) << "in the air";
    // The floor ends at x = 20.
    hero.transform().SetPosition({30, 0, 0});
    EXPECT_FALSE(grounded()) << "beyond the floor's edge";
    // Shows that the ground mask, and not the query itself, keeps the hero from standing on its
    // own capsule.
    EXPECT_TRUE(Physics::CheckCapsule({30, 1, 0}, {30, 0.3f, 0}, 0.4f, Mask({"Player"})))
        << "its own capsule is there, on its own layer";
}

// The wall probe: a sphere of the capsule's radius just above the ground, a little ahead.
TEST_F(Queries, SphereWallProbeSeesAWallAheadOnTheGivenLayers) {
    Floor();
    Box("wall", {-2.0f, 1.5f, 0}, {1, 3, 10}, "Environment");
    Box("ghost", {2.0f, 1.5f, 0}, {1, 3, 10}, "Item");
    const float r = 0.4f;
    const float lookAhead = 0.2f;
    // The floor is on this layer too, so the probe has to stay clear of it in height.
    const uint32_t layers = Mask({"Environment"});
    auto wallAhead = [&](const glm::vec3& feet, float stickX) {
        // A positive stick value looks towards -x. The centre is 0.5 up with radius 0.4, leaving
        // 0.1 above the floor. From x = -0.95 the probe moves to -1.15 and reaches -1.55, past the
        // wall's face at -1.5; with the stick reversed it reaches only -1.15.
        const glm::vec3 probe = feet + glm::vec3(0, r + 0.1f, 0) - glm::vec3(stickX, 0, 0) * lookAhead;
        return Physics::CheckSphere(probe, r, layers);
    };
    EXPECT_TRUE(wallAhead({-0.95f, 0, 0}, 1.0f)) << "walking towards -x into the wall";
    EXPECT_FALSE(wallAhead({-0.95f, 0, 0}, -1.0f)) << "walking away from it";
    EXPECT_FALSE(wallAhead({-0.5f, 0, 0}, 1.0f)) << "still 0.5 away";
    // The probe reaches x = 1.55, past the ghost's face at 1.5, so only the layer rules it out.
    EXPECT_FALSE(wallAhead({0.95f, 0, 0}, -1.0f)) << "a wall on a layer outside the mask";
    EXPECT_FALSE(Physics::CheckSphere({0, 0.6f, 0}, 0.5f, layers)) << "the floor is not touched from 0.1 above";
}

TEST_F(Queries, RaycastReportsTheNearestHitOfTheMask) {
    Floor();
    Box("near", {0, 1, 3}, {1, 2, 1}, "Enemy");
    Box("far", {0, 1, 6}, {1, 2, 1}, "DestroyableObject");
    const glm::vec3 origin(0, 1, 0);
    const glm::vec3 ahead(0, 0, 1);

    auto hit = Physics::Raycast(origin, ahead, 100.0f);
    // Must stop the test on a miss, since the lines below read through the result.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "near");
    // The box is centred at z = 3 and 1 deep, so its front face is at 2.5.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    // The near box is in the way but outside the mask. The distance stays in world units, 5.5 to
    // the far face, and is not divided by the direction's length of 5.
    hit = Physics::Raycast(origin, ahead * 5.0f, 100.0f, Mask({"DestroyableObject"}));
    ASSERT_TRUE(hit) << "the direction need not be unit length";
    EXPECT_EQ(hit->collider->gameObject().name, "far");
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast(origin, ahead, 2.4f)) << "too short";
    EXPECT_FALSE(Physics::Raycast(origin, -ahead, 100.0f, Mask({"Enemy", "DestroyableObject"}))) << "nothing behind";
    // A zero vector cannot be normalized; the query has to answer with no hit.
    EXPECT_FALSE(Physics::Raycast(origin, glm::vec3(0), 100.0f)) << "no direction";

    // The fighter's IsGrounded ray: straight down from its middle, Environment only.
    hit = Physics::Raycast({0, 1, 3}, {0, -1, 0}, 1.1f, Mask({"Environment"}));
    ASSERT_TRUE(hit) << "starting inside the enemy box, the floor below is hit";
    EXPECT_EQ(hit->collider->gameObject().name, "floor");
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    // The ray runs from z = 3 to 4 and leaves the box at 3.5, so neither the box around the origin
    // nor its far face counts as a hit.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 3}, {0, 0, 1}, 1.0f, Mask({"Enemy"}))) << "the box holding the origin";
}

TEST_F(Queries, TriggersAreReportedUnlessIgnored) {
    auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone.isTrigger = true;
    // No mask or trigger argument is given here, so this and the next two checks pin down the
    // defaults.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {0.1f, 0.1f, 0.1f}, kNoTurn)), std::vector<std::string>{"zone"});
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10.0f));
    const auto ignore = QueryTriggers::Ignore;
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {0.1f, 0.1f, 0.1f}, kNoTurn, engine::kAllLayers, ignore).empty());
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, engine::kAllLayers, ignore));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10.0f, engine::kAllLayers, ignore));
}

// No step runs in this test, so each query has to pick up the latest transform and field values by
// itself.
TEST_F(Queries, ATransformWriteIsSeenByTheNextQuery) {
    auto& crate = Box("crate", {0, 0, 0}, {1, 1, 1});
    engine::Rigidbody& hero = Fighter("hero", {10, 0, 0});
    hero.useGravity = false;
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));

    crate.transform().SetPosition({0, 0, 5});
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f)) << "static collider moved away";
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 5}, 0.1f));

    hero.transform().SetPosition({-10, 0, 0});
    EXPECT_FALSE(Physics::CheckSphere({10, 1, 0}, 0.1f)) << "body moved away";
    EXPECT_TRUE(Physics::CheckSphere({-10, 1, 0}, 0.1f));

    engine::GameObject& holder = Object("holder", {0, 0, 0});
    // Passing true keeps the world position, so the crate stays at z = 5 and then follows the
    // holder up to y = 20.
    crate.transform().SetParent(&holder.transform(), true);
    holder.transform().SetPosition({0, 20, 0});
    EXPECT_TRUE(Physics::CheckSphere({0, 20, 5}, 0.1f)) << "moved by its parent";

    // The crate now covers z from 3 to 7; at its old depth it ended at 5.5 and the probe at 6.8
    // would miss.
    crate.size = {1, 1, 4};
    EXPECT_TRUE(Physics::CheckSphere({0, 20, 6.8f}, 0.1f)) << "a field change is seen too";
    // Scales the crate's offset as well as its size: the centre moves to z = 10 and the half depth
    // grows to 4, so it covers 6 to 14.
    holder.transform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(Physics::CheckSphere({0, 20, 13.5f}, 0.1f)) << "and the scale";
}

TEST_F(Queries, DisabledOrInactiveCollidersAreNotFound) {
    auto& crate = Box("crate", {0, 0, 0}, {1, 1, 1});
    engine::Rigidbody& hero = Fighter("hero", {3, 0, 0});
    hero.useGravity = false;
    auto& heroCapsule = *hero.GetComponent<engine::CapsuleCollider>();
    // Covers a collider without a body and one that belongs to a body.
    crate.SetEnabled(false);
    heroCapsule.SetEnabled(false);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({3, 1, 0}, 0.2f));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10.0f));
    // A disabled collider reports bounds of zero size, not its last ones.
    EXPECT_EQ(crate.bounds().size(), glm::vec3(0.0f));

    crate.SetEnabled(true);
    heroCapsule.SetEnabled(true);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.2f));
    EXPECT_TRUE(Physics::CheckSphere({3, 1, 0}, 0.2f));

    // This time the colliders stay enabled and their objects are switched off, which must hide
    // them just the same.
    crate.gameObject().SetActive(false);
    hero.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({3, 1, 0}, 0.2f));
    // Not merely skipped by queries: the physics world holds no objects at all.
    EXPECT_EQ(physics->objectCount(), 0);
}

// A layer from an unknown name (-1) must not index past the layer table.
TEST_F(Queries, AnObjectOutsideTheLayerRangeCountsAsLayerZero) {
    // Drops earlier messages, so the warning checked at the end comes from this test.
    engine::Log::Clear();
    Box("stray", {0, 0, 0}, {1, 1, 1}).gameObject().SetLayer(Layer("No Such Layer"));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f, 1u << 0));
    // Every layer except 0; together with the check above, this shows the object is found on layer
    // 0 alone.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, ~1u));
    EXPECT_TRUE(engine::Log::Contains("PHYSICS: 'stray' is on layer -1, outside 0-31; it collides as layer 0"));
}

TEST_F(Queries, BoundsCoverTheVolumeInTheWorld) {
    auto& box = Box("box", {1, 2, 3}, {2, 4, 6});
    // The offset puts the volume's centre at (1, 3, 3). With half the height being 2, y runs from
    // 1 to 5.
    box.center = {0, 1, 0};
    engine::Bounds b = box.bounds();
    EXPECT_NEAR(b.min.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 5.0f, 1e-4f);
    EXPECT_NEAR(b.extents().z, 3.0f, 1e-4f);

    // A quarter turn about z swings the offset (0, 1, 0) to (-1, 0, 0), so the centre's x becomes
    // 0, and the width and height change places.
    box.transform().SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    b = box.bounds();
    EXPECT_NEAR(b.center().x, 0.0f, 1e-4f) << "the centre turns with the object";
    EXPECT_NEAR(b.extents().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.extents().y, 1.0f, 1e-4f);

    engine::Rigidbody& hero = Fighter("hero", {0, 0, 0});
    b = hero.GetComponent<engine::CapsuleCollider>()->bounds();
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.extents().x, 0.4f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
