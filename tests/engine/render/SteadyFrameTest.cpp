// Counts C++ heap allocations while a warmed-up scene is simulated and drawn: a level's
// steady frame must allocate nothing.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MannequinRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/CountingAllocator.h"

using counting_allocator::allocations;
using counting_allocator::counting;

namespace engine {
namespace {

// The base fixture supplies renderer_ and target_, which the test draws with.
class SteadyFrame : public GlFixture {};

TEST_F(SteadyFrame, DrawingParticlesAndPosedMannequinsAllocateNothingOnceWarm) {
    Log::SetQuiet(true);
    RenderSystem::RegisterTypes();
    World world;
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 2, 10});
    cam.transform().SetRotation(QuatFromEuler({0, 180, 0}));
    cam.AddComponent<Camera>();
    world.CreateGameObject("Sun").AddComponent<Light>();
    RenderSettings& settings = world.CreateGameObject("Settings").AddComponent<RenderSettings>();
    settings.fog = true;
    // The boxes stand in a row from x -5 to 4.5. Every fifth is transparent, at i 0, 5, 10 and 15,
    // so both meshes occur in both the opaque and the transparent kind.
    for (int i = 0; i < 20; ++i) {
        GameObject& o = world.CreateGameObject("Box");
        o.transform().SetPosition({-5.0f + 0.5f * static_cast<float>(i), 0.5f, 0.0f});
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh = i % 2 == 0 ? MeshKind::Box : MeshKind::Capsule;
        r.transparent = i % 5 == 0;
    }
    RegisterAnimTypes();
    AnimatorSystem::Of(world);
    GameObject& fighter = world.CreateGameObject("Fighter");
    fighter.AddComponent<Animator>().SetController(Assets::Load<AnimController>("anim/showroom.controller"));
    MannequinRenderer& mannequin = fighter.AddComponent<MannequinRenderer>();
    mannequin.weapon = MannequinWeapon::Sword;
    ParticleSystem& sparks = world.CreateGameObject("Sparks").AddComponent<ParticleSystem>();
    sparks.looping = true;
    sparks.emissionRate = 200.0f;
    sparks.maxParticles = 128;
    RenderSystem system(*renderer_);

    // Warm-up: buffers and caches that grow on first use do so here, before counting. The 30 steps
    // span 0.6 s, in which a rate of 200 asks for about 120 particles.
    for (int i = 0; i < 30; ++i) {
        world.Step(0.02);
        system.Draw(world, target_);
    }
    // With no particles alive, the loop below would measure an idle particle system.
    ASSERT_GT(sparks.particleCount(), 0);
    // The counter is cleared before counting is switched on, so allocations made so far are left
    // out.
    allocations = 0;
    counting = true;
    for (int i = 0; i < 10; ++i) {
        // The late updates are called by hand and the world is not stepped, so what is measured is
        // particles, posing and drawing.
        sparks.LateUpdate();
        mannequin.LateUpdate();
        system.Draw(world, target_);
        sparks.Emit(3);
    }
    // Switched off before the checks, since they may allocate themselves.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // Shows that the scene really was drawn; a frame that draws nothing would also allocate
    // nothing.
    EXPECT_GT(system.stats().drawCalls, 20);
}

}  // namespace
}  // namespace engine
