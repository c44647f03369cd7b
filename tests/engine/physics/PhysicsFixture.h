/*
 * Gives each test its own world, because gtest builds a new fixture object per test, and SetUp
 * installs physics into it before any helper runs. The helpers build on one another: Object makes
 * a placed, layered object, and Box and Fighter add components to it. The references they return
 * are to things in that world and must not be kept beyond the test.
 */
#pragma once
// A world with physics and helpers that build the small scenes the tests need.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

class PhysicsFixture : public ::testing::Test {
protected:
    // Runs once per test, so the type registration has to accept being repeated in one process. A
    // derived SetUp must call this before it uses the world's physics.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::RegisterPhysicsTypes();
        physics = &engine::PhysicsWorld::Install(world);
    }

    // An unknown name gives -1, which one of the query tests uses on purpose.
    static int Layer(const char* name) { return engine::Layers::NameToLayer(name); }
    static uint32_t Mask(std::initializer_list<std::string_view> names) { return engine::Layers::GetMask(names); }

    engine::GameObject& Object(const std::string& name, const glm::vec3& position, const char* layer = "Default") {
        engine::GameObject& go = world.CreateGameObject(name);
        go.SetLayer(Layer(layer));
        go.transform().SetPosition(position);
        return go;
    }
    // The size is in full edge lengths, unlike the half extents that box queries take.
    engine::BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             const char* layer = "Default") {
        auto& box = Object(name, position, layer).AddComponent<engine::BoxCollider>();
        box.size = size;
        return box;
    }
    // A wide floor whose top face is at y = 0.
    engine::BoxCollider& Floor(const char* layer = "Environment") {
        // The centre at -0.5 plus half the height of 1 puts the top at 0. The sides end at x and z
        // = ±20.
        return Box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, layer);
    }
    // A fighter-like body: capsule of height 2 standing on its feet at the object's origin.
    engine::Rigidbody& Fighter(const std::string& name, const glm::vec3& feet, const char* layer = "Player") {
        engine::GameObject& go = Object(name, feet, layer);
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule.center = {0.0f, 1.0f, 0.0f};
        capsule.radius = 0.4f;
        // Includes the round caps: with radius 0.4 the straight part runs from 0.4 to 1.6 above
        // the feet.
        capsule.height = 2.0f;
        auto& rb = go.AddComponent<engine::Rigidbody>();
        // Keeps the capsule upright, so contacts cannot tip it over.
        rb.SetFreezeRotation(true);
        return rb;
    }
    void Steps(int n) {
        // A fixed step of 0.02 s, so 50 steps make one second.
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }

    engine::World world;
    // Null until SetUp has run.
    engine::PhysicsWorld* physics = nullptr;
};

}  // namespace physics_test
