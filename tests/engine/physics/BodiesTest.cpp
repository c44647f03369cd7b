/*
 * Moves physics bodies through a World and compares where they end up with values worked out by
 * hand. The tests build fighters, boxes and floors with the fixture's helpers, set velocities,
 * forces or flags, and advance in steps of 0.02 s, so 50 steps make one second. A small component
 * hands over velocities during the fixed step, to show that they count in that very step.
 * Tolerances are tight for free motion and wider where bodies rest on contacts.
 */
#include <glm/gtc/constants.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Schema.h"
#include "engine/core/SceneLoader.h"

namespace physics_test {

// Hands a velocity to the body in the fixed step, as the fighters' components do.
class VelocityHandOver : public engine::Behaviour {
    ALLEY_COMPONENT(VelocityHandOver, Behaviour)

public:
    glm::vec3 fixedVelocity{0.0f};
    // Set it anew for each hand-over. It is cleared after use, so that the velocity is not forced
    // again in later steps.
    bool updateVelocity = false;
    void FixedUpdate() override {
        if (!updateVelocity) return;
        // Needs a Rigidbody on the same object; there is no check for a missing one.
        GetComponent<engine::Rigidbody>()->SetVelocity(fixedVelocity);
        updateVelocity = false;
    }
};

ALLEY_TYPE(VelocityHandOver)
void VelocityHandOver::Describe(engine::Schema<VelocityHandOver>&) {}

namespace {

using engine::ForceMode;
using engine::Rigidbody;

class Bodies : public PhysicsFixture {};

TEST_F(Bodies, FallUnderGravityAndWriteTheirPoseBack) {
    Rigidbody& body = Fighter("faller", {0, 10, 0});
    EXPECT_EQ(physics->gravity(), glm::vec3(0, -9.81f, 0));
    Steps(50);
    // Semi-implicit Euler over 50 steps of 0.02 s.
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
    // Each step moves by the velocity already updated in it, so the drop is g * dt * dt * (1 + 2 +
    // ... + 50) = 9.81 * 0.0004 * 1275 = 5.003, leaving y at about 4.997. The continuous formula
    // would give a drop of 4.905, far outside the tolerance.
    EXPECT_NEAR(body.transform().position().y, 10.0f - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
    EXPECT_EQ(body.transform().position().x, 0.0f);
}

TEST_F(Bodies, RestOnTheFloorWithoutDriftForFiveSeconds) {
    Floor();
    Rigidbody& fighter = Fighter("fighter", {0, 0, 0});
    // A crate 1 m high with its centre at 0.5 starts just touching the floor at y = 0.
    auto& crate = Box("crate", {3, 0.5f, 0}, {1, 1, 1}, "Default");
    Rigidbody& crateBody = crate.gameObject().AddComponent<Rigidbody>();
    crateBody.mass = 5.0f;
    Steps(25);  // settle
    const glm::vec3 fighterStart = fighter.transform().position();
    const glm::vec3 crateStart = crate.transform().position();
    const glm::quat crateTurn = crate.transform().rotation();
    // 250 steps are five seconds. Distance is measured from the settled pose, not from the step
    // before, so a slow creep adds up and is caught.
    for (int i = 0; i < 250; ++i) {
        world.Step(0.02);
        ASSERT_LT(glm::length(fighter.transform().position() - fighterStart), 1e-3f) << "step " << i;
        ASSERT_LT(glm::length(crate.transform().position() - crateStart), 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(fighterStart.y, 0.0f, 0.02f);
    EXPECT_NEAR(crateStart.y, 0.5f, 0.02f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(crate.transform().rotation(), crateTurn)), 1.0f - 1e-6f);
    EXPECT_LT(glm::length(fighter.velocity()), 0.05f);
}

TEST_F(Bodies, AVelocitySetActsAtTheNextStep) {
    Rigidbody& body = Fighter("runner", {0, 0, 0});
    body.useGravity = false;
    body.SetVelocity({3, 0, 0});
    EXPECT_EQ(body.velocity(), glm::vec3(3, 0, 0));
    EXPECT_EQ(body.transform().position().x, 0.0f) << "nothing moves before the step";
    world.Step(0.02);
    EXPECT_NEAR(body.transform().position().x, 0.06f, 1e-5f);

    // Handed over in FixedUpdate, it moves the body in that very fixed step.
    auto& handOver = body.gameObject().AddComponent<VelocityHandOver>();
    handOver.fixedVelocity = {0, 0, -5};
    handOver.updateVelocity = true;
    // -5 * 0.02 = -0.1 along z. x stays at 0.06 because the hand-over replaces the whole velocity,
    // including the 3 m/s from before.
    world.Step(0.02);
    EXPECT_NEAR(body.transform().position().z, -0.1f, 1e-5f);
    EXPECT_NEAR(body.transform().position().x, 0.06f, 1e-5f);
}

TEST_F(Bodies, FrictionlessCapsuleKeepsTheSpeedItIsGivenOnTheFloor) {
    Floor();
    struct Case {
        float friction;
        bool keepsSpeed;
    };
    for (const Case& c : {Case{0.0f, true}, Case{0.5f, false}}) {
        Rigidbody& body = Fighter("slider" + std::to_string(c.friction), {0, 0, 0});
        body.gameObject().GetComponent<engine::CapsuleCollider>()->friction = c.friction;
        auto& handOver = body.gameObject().AddComponent<VelocityHandOver>();
        for (int i = 0; i < 50; ++i) {
            // Passes the current vertical speed back in, so that the hand-over does not wipe out
            // what gravity and the floor have done.
            handOver.fixedVelocity = {3, body.velocity().y, 0};
            handOver.updateVelocity = true;
            world.Step(0.02);
        }
        const float travelled = body.transform().position().x;
        if (c.keepsSpeed) {
            // 50 steps at 3 m/s cover 3 m. With friction the body has to fall short by more than 1
            // percent, although its speed is renewed in every step.
            EXPECT_NEAR(travelled, 3.0f, 0.03f) << "friction " << c.friction;
        } else {
            EXPECT_LT(travelled, 2.97f) << "friction " << c.friction;
        }
        // The next slider starts at the same place and would run into this one.
        body.gameObject().SetActive(false);
    }
}

TEST_F(Bodies, ForceModesChangeTheVelocityAsNamed) {
    struct Case {
        ForceMode mode;
        glm::vec3 expected;  // mass 2, push (4, 0, 0), one step of 0.02 s
    } cases[] = {
        {ForceMode::Force, {0.04f, 0, 0}},
        {ForceMode::Acceleration, {0.08f, 0, 0}},
        {ForceMode::Impulse, {2, 0, 0}},
        {ForceMode::VelocityChange, {4, 0, 0}},
    };
    // Force and Impulse are divided by the mass; Force and Acceleration are scaled by the step. So
    // the push of 4 gives 4 / 2 * 0.02 = 0.04, then 4 * 0.02 = 0.08, then 4 / 2 = 2, and 4
    // unchanged for VelocityChange.
    for (const Case& c : cases) {
        Rigidbody& body = Fighter("pushed", {0, 0, 0});
        body.useGravity = false;
        body.mass = 2.0f;
        body.AddForce({4, 0, 0}, c.mode);
        world.Step(0.02);
        EXPECT_NEAR(body.velocity().x, c.expected.x, 1e-5f) << static_cast<int>(c.mode);
        // Without a new push and with gravity off, the velocity must stay as it was.
        world.Step(0.02);
        EXPECT_NEAR(body.velocity().x, c.expected.x, 1e-5f) << "a force lasts one step only";
        body.gameObject().SetActive(false);
    }
}

TEST_F(Bodies, GravityOffKinematicAndFrozenAxesHoldStill) {
    Rigidbody& floating = Fighter("floating", {0, 5, 0});
    floating.useGravity = false;
    Rigidbody& carried = Fighter("carried", {3, 5, 0});
    carried.isKinematic = true;
    // A velocity given to a kinematic body does not move it, and neither does gravity.
    carried.SetVelocity({1, 0, 0});
    Rigidbody& rail = Fighter("rail", {6, 5, 0});
    // Holds y against both gravity and the upward speed set below, while x still covers 1 m in the
    // second.
    rail.freezePositionY = true;
    rail.SetVelocity({1, 1, 0});
    Rigidbody& spinner = Fighter("spinner", {9, 5, 0});
    spinner.useGravity = false;
    // A fighter's rotation is frozen from the start, so this spin shows no effect until the freeze
    // is lifted below.
    spinner.SetAngularVelocity({0, 2, 0});
    Steps(50);
    EXPECT_EQ(floating.transform().position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(carried.transform().position(), glm::vec3(3, 5, 0));
    EXPECT_NEAR(rail.transform().position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(rail.transform().position().y, 5.0f, 1e-6f);
    EXPECT_GT(std::abs(glm::dot(spinner.transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f - 1e-6f)
        << "rotation frozen on every axis";
    spinner.SetFreezeRotation(false);
    // Half pi radians per second for one second turns forward from +z to +x.
    spinner.SetAngularVelocity({0, glm::half_pi<float>(), 0});
    Steps(50);
    EXPECT_NEAR(spinner.transform().forward().x, 1.0f, 1e-3f) << "a quarter turn in one second";
    EXPECT_NEAR(spinner.transform().position().y, 5.0f, 1e-4f) << "turning about its centre of mass";
}

TEST_F(Bodies, TheLayerMatrixDecidesWhoCollides) {
    Floor();
    // Player and Enemy ignore each other; both stand on the Environment floor.
    Rigidbody& player = Fighter("player", {0, 0, 0}, "Player");
    Rigidbody& enemy = Fighter("enemy", {0, 3, 0}, "Enemy");
    // Its layer does collide with Enemy. A fighter's origin is at its feet, so resting at y = 2
    // means standing on top of the 2 m capsule below.
    Rigidbody& crate = Fighter("crate", {5, 3, 0}, "DestroyableObject");
    Fighter("under crate", {5, 0, 0}, "Enemy");
    Steps(100);
    EXPECT_NEAR(player.transform().position().y, 0.0f, 0.02f);
    EXPECT_NEAR(enemy.transform().position().y, 0.0f, 0.02f) << "fell through the player onto the floor";
    EXPECT_NEAR(crate.transform().position().y, 2.0f, 0.05f) << "stands on the enemy's head";
}

TEST_F(Bodies, WritingTheTransformTeleportsAndKeepsTheVelocity) {
    Rigidbody& body = Fighter("body", {0, 0, 0});
    body.useGravity = false;
    body.SetVelocity({1, 0, 0});
    world.Step(0.02);
    // The step must start from the written pose and not from the body's old one: 10 + 1 * 0.02 =
    // 10.02.
    body.transform().SetPosition({10, 2, 0});
    // A half turn points forward to -z, but the velocity is in world space and keeps running along
    // +x.
    body.transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    world.Step(0.02);
    EXPECT_NEAR(body.transform().position().x, 10.02f, 1e-5f);
    EXPECT_NEAR(body.transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(body.transform().forward().z, -1.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(Bodies, AddingAndRemovingTheBodySwitchesTheColliderBetweenStaticAndMoving) {
    // A collider without a Rigidbody is static, so gravity leaves it hanging at y = 5.
    auto& crate = Box("crate", {0, 5, 0}, {1, 1, 1});
    Steps(10);
    EXPECT_EQ(crate.transform().position().y, 5.0f);
    Rigidbody& body = crate.gameObject().AddComponent<Rigidbody>();
    EXPECT_EQ(crate.attachedRigidbody(), &body);
    Steps(10);
    EXPECT_LT(crate.transform().position().y, 5.0f);
    engine::Destroy(&body);
    world.Step(0.02);  // removed at the end of this frame
    // Read only after the step that removes the body, as the crate can still move during it.
    const float fallen = crate.transform().position().y;
    Steps(10);
    EXPECT_EQ(crate.transform().position().y, fallen) << "static again, where it was left";
    // The static collider has to be where the crate stopped, not at its first height of 5.
    EXPECT_TRUE(engine::Physics::CheckSphere({0, fallen, 0}, 0.1f));
}

// Colliders on child objects become parts of the parent's body.
TEST_F(Bodies, ChildCollidersMoveWithTheParentBody) {
    engine::GameObject& root = Object("cart", {0, 0, 0});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.useGravity = false;
    // The children have no Rigidbody of their own and are attached to the nearest one above them,
    // the cart's.
    engine::GameObject& bumper = world.CreateGameObject("bumper", &root.transform());
    bumper.transform().SetLocalPosition({2, 0, 0});
    bumper.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& sensor = world.CreateGameObject("sensor", &root.transform()).AddComponent<engine::SphereCollider>();
    sensor.isTrigger = true;
    sensor.center = {0, 3, 0};
    sensor.radius = 0.25f;
    EXPECT_EQ(sensor.attachedRigidbody(), &body);
    // Ten steps at 5 m/s move the cart 5 * 0.2 = 1 m along z. The spheres below look for both
    // child shapes at z = 1 and make sure the bumper has left z = 0.
    body.SetVelocity({0, 0, 5});
    Steps(10);
    EXPECT_NEAR(root.transform().position().z, 1.0f, 1e-4f);
    EXPECT_TRUE(engine::Physics::CheckSphere({2, 0, 1}, 0.1f)) << "the bumper came along";
    EXPECT_FALSE(engine::Physics::CheckSphere({2, 0, 0}, 0.1f));
    EXPECT_TRUE(engine::Physics::CheckSphere({0, 3, 1}, 0.1f)) << "and the trigger";
    EXPECT_EQ(root.transform().rotation(), glm::quat(1, 0, 0, 0)) << "no turn from an off-centre part";
}

TEST_F(Bodies, DragSlowsTheBody) {
    Rigidbody& body = Fighter("slider", {0, 0, 0});
    body.useGravity = false;
    body.drag = 1.0f;
    body.SetVelocity({10, 0, 0});
    // Each step divides the speed by 1.02, leaving about 3.72 after one second. The smooth decay
    // 10 * exp(-1) = 3.68 would miss the tolerance.
    Steps(50);
    // v * (1 / (1 + drag * dt))^50
    EXPECT_NEAR(body.velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.01f);
}

// Scene files name the physics types and fields; a copy is a body of its own.
TEST_F(Bodies, SceneFilesAndCopiesMakeTheSameBodies) {
    const engine::Json fighter = engine::Json::parse(R"({
        "name": "thug", "layer": "Enemy", "transform": {"position": [0, 3, 0]},
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 70, "freezeRotationX": true, "freezeRotationY": true,
                                             "freezeRotationZ": true}},
            {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}},
            {"type": "BoxCollider", "fields": {"center": [0, 1, 0.5], "size": [1, 1, 1], "isTrigger": true,
                                               "enabled": false}}
        ]})");
    Floor();
    engine::GameObject& thug = engine::SceneLoader::BuildObject(world, fighter, "test");
    // Copied before the first step, so both start from the same height and fall side by side, 5 m
    // apart.
    engine::GameObject& copy = world.Instantiate(thug, {5, 3, 0}, glm::quat(1, 0, 0, 0));
    // Two seconds are enough to fall 3 m. The capsule is 1.8 high around 0.9, so its lower end is
    // at the object's origin, which comes to rest at y = 0.
    Steps(100);
    for (engine::GameObject* go : {&thug, &copy}) {
        EXPECT_EQ(go->GetComponent<Rigidbody>()->mass, 70.0f);
        EXPECT_NEAR(go->transform().position().y, 0.0f, 0.02f) << go->name << " landed on its feet";
        EXPECT_FALSE(go->GetComponent<engine::BoxCollider>()->enabled());
    }
    EXPECT_NEAR(copy.transform().position().x, 5.0f, 1e-4f);
    EXPECT_EQ(physics->objectCount(), 3) << "floor and two bodies; the disabled boxes take no part";
}

}  // namespace
}  // namespace physics_test
