// Counts C++ heap allocations while a warmed-up scene is simulated and drawn: a level's
// steady frame must allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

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

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Every form is replaced, so memory from one form is never freed by another's runtime.
namespace {
void* Allocate(size_t size, size_t alignment = 0) {
    if (counting) ++allocations;
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}
}  // namespace

void* operator new(size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(size_t size, std::align_val_t a) {
    if (void* p = Allocate(size, static_cast<size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t a) { return operator new(size, a); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine {
namespace {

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

    for (int i = 0; i < 30; ++i) {
        world.Step(0.02);
        system.Draw(world, target_);
    }
    ASSERT_GT(sparks.particleCount(), 0);
    allocations = 0;
    counting = true;
    for (int i = 0; i < 10; ++i) {
        sparks.LateUpdate();
        mannequin.LateUpdate();
        system.Draw(world, target_);
        sparks.Emit(3);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(system.stats().drawCalls, 20);
}

}  // namespace
}  // namespace engine
