// The training ground at full strength, headless at 60 frames a second: the player's
// fighter and eight enemies with their AI on, while a scripted player walks to the nearest
// enemy and punches. Everyone is invulnerable, so the fight never ends and every frame of
// the run is a frame of fighting: walking, attacks, blocks, flinches and knock-downs.
//
// BM_TrainingFight times whole frames (game logic, animation and physics) and, in the same
// run, the physics steps and the animators inside them; "ratio" is frame time over physics
// time.
// BM_TrainingFightTenProjectiles is the same fight with ten thrown knives in the air at all
// times: one that hits or ends is thrown again from an end of the ground.
// BM_ProjectilesInFlightAllocations counts heap allocations per frame of the fight, first
// with nothing in the air and then with ten knives flying clear of the fighters.
// BM_TrainingPhysicsOnly steps a world holding only the same colliders and bodies, with
// the fighters' capsules walking to and fro, for the physics-only cost on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/opponents/EnemyManager.h"
#include "game/opponents/Projectile.h"
#include "game/opponents/SelfDestruct.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

class TrainingFight {
public:
    TrainingFight() {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Use(nullptr);
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
        RegisterAllTypes();
        InstallEngineSystems(world_, true);
        world_.scenes().LoadSceneFile("content/scenes/training.json");
        // Five more from the scene's three kinds make eight.
        const char* kinds[] = {"enemy_thug", "enemy_punk", "enemy_bruiser", "enemy_thug", "enemy_punk"};
        const float xs[] = {-11.0f, 10.5f, 12.0f, -13.0f, 7.0f};
        for (int i = 0; i < 5; ++i) {
            world_.Instantiate(world_.scenes().Prefab(kinds[i]), {xs[i], 0.0f, i % 2 ? 0.5f : -0.5f},
                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        hub_ = world_.FindObjectOfType<InputManager>();
        player_ = engine::GameObject::FindWithTag("Player");
        for (auto& hook : world_.hooks().physicsStep) {
            hook = [inner = std::move(hook), this](float dt) {
                const auto start = Clock::now();
                inner(dt);
                physics_ += Clock::now() - start;
            };
        }
        for (auto& hook : world_.hooks().animate) {
            hook = [inner = std::move(hook), this](float dt) {
                const auto start = Clock::now();
                inner(dt);
                animation_ += Clock::now() - start;
            };
        }
        HealthSystem::onHealthChange.Subscribe(this, [this](float, engine::GameObject*) { ++blows_; });
        world_.Step(kFrame);
        for (HealthSystem* h : world_.FindObjectsOfType<HealthSystem>()) h->invulnerable = true;
        for (int i = 0; i < 60; ++i) Frame();
        physics_ = {};
        animation_ = {};
        blows_ = 0;
    }
    ~TrainingFight() {
        HealthSystem::onHealthChange.Unsubscribe(this);
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
    }

    // Every third of a second: walk towards the nearest enemy, or punch it when close.
    void Frame() {
        if (frame_++ % 20 == 0) Decide();
        world_.Step(kFrame);
    }

    // Throws a knife into every empty slot: from the far end of the ground, across the fight
    // at depth z; slow and never timed out when it is to stay clear of everyone.
    void KeepKnivesFlying(std::vector<engine::Ref<engine::GameObject>>& slots, float z, bool clear) {
        const engine::GameObject* knife = world_.scenes().Resource("ProjectileKnife");
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i]) continue;
            const bool fromLeft = i % 2 == 0;
            engine::GameObject& shot = world_.Instantiate(*knife, {fromLeft ? 14.0f : -14.0f, 1.2f, z + 0.1f * static_cast<float>(i)},
                                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            auto* p = shot.GetComponent<Projectile>();
            p->SetDirection(fromLeft ? DIRECTION::Right : DIRECTION::Left);
            if (clear) {
                p->speed = 0.5f;
                shot.GetComponent<SelfDestruct>()->selfdestruct_in = 0.0f;
            }
            slots[i] = &shot;
        }
    }

    size_t enemies() const { return engine::GameObject::FindGameObjectsWithTag("Enemy").size(); }
    double physicsSeconds() const { return std::chrono::duration<double>(physics_).count(); }
    double animationSeconds() const { return std::chrono::duration<double>(animation_).count(); }
    long blows() const { return blows_; }

private:
    void Decide() {
        const float x = player_->transform().position().x;
        float best = std::numeric_limits<float>::max();
        float side = 1.0f;
        for (const engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            const float d = std::abs(e->transform().position().x - x);
            if (d < best) {
                best = d;
                side = e->transform().position().x < x ? 1.0f : -1.0f;
            }
        }
        hub_->OnTouchScreenJoystickEvent({side, 0.0f});
        hub_->OnTouchScreenJoystickEvent(best > 1.5f ? glm::vec2(side, 0.0f) : glm::vec2(0.0f));
        if (best <= 1.5f) {
            hub_->OnTouchScreenInputEvent("Punch", BUTTONSTATE::PRESS);
            hub_->OnTouchScreenInputEvent("Punch", BUTTONSTATE::RELEASE);
        }
    }

    engine::World world_;
    InputManager* hub_ = nullptr;
    engine::GameObject* player_ = nullptr;
    long frame_ = 0;
    Clock::duration physics_{};
    Clock::duration animation_{};
    long blows_ = 0;

    friend class PhysicsOnly;
};

void BM_TrainingFight(benchmark::State& state) {
    TrainingFight fight;
    long frames = 0;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        fight.Frame();
        total += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
    }
    state.counters["enemies"] = static_cast<double>(fight.enemies());
    state.counters["physicsUs"] = fight.physicsSeconds() / static_cast<double>(frames) * 1e6;
    state.counters["animationUs"] = fight.animationSeconds() / static_cast<double>(frames) * 1e6;
    state.counters["ratio"] = total / fight.physicsSeconds();
    state.counters["blowsPerSecond"] = static_cast<double>(fight.blows()) / (static_cast<double>(frames) * kFrame);
}
BENCHMARK(BM_TrainingFight)->Unit(benchmark::kMicrosecond);

void BM_TrainingFightTenProjectiles(benchmark::State& state) {
    TrainingFight fight;
    std::vector<engine::Ref<engine::GameObject>> knives(10);
    long frames = 0;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        fight.KeepKnivesFlying(knives, -0.5f, false);
        fight.Frame();
        total += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
    }
    state.counters["enemies"] = static_cast<double>(fight.enemies());
    state.counters["blowsPerSecond"] = static_cast<double>(fight.blows()) / (static_cast<double>(frames) * kFrame);
}
BENCHMARK(BM_TrainingFightTenProjectiles)->Unit(benchmark::kMicrosecond);

void BM_ProjectilesInFlightAllocations(benchmark::State& state) {
    using counting_allocator::allocations;
    using counting_allocator::counting;
    TrainingFight fight;
    constexpr int kFrames = 120;
    const auto countFrames = [&] {
        allocations = 0;
        counting = true;
        for (int i = 0; i < kFrames; ++i) fight.Frame();
        counting = false;
        return static_cast<double>(allocations.load()) / kFrames;
    };
    double base = 0.0;
    double flying = 0.0;
    for (auto _ : state) {
        base = countFrames();
        // Out on the near pavement, away from the fighters' depth band.
        std::vector<engine::Ref<engine::GameObject>> knives(10);
        fight.KeepKnivesFlying(knives, 4.0f, true);
        for (int i = 0; i < 10; ++i) fight.Frame();
        flying = countFrames();
        for (auto& k : knives) {
            if (k) engine::Destroy(k.get());
        }
        fight.Frame();
    }
    state.counters["allocsPerFrame"] = base;
    state.counters["allocsPerFrameTenKnives"] = flying;
}
BENCHMARK(BM_ProjectilesInFlightAllocations)->Unit(benchmark::kMillisecond)->Iterations(3);

// The fight's colliders and bodies copied into a world that has nothing else.
class PhysicsOnly {
public:
    PhysicsOnly() {
        std::vector<Body> bodies;
        {
            TrainingFight fight;
            for (const auto& owned : fight.world_.objects()) {
                const engine::GameObject& src = *owned;
                const auto* box = src.GetComponent<engine::BoxCollider>();
                const auto* capsule = src.GetComponent<engine::CapsuleCollider>();
                if (!src.activeInHierarchy() || (!box && !capsule)) continue;
                Body b{src.name, src.layer(), src.transform().position(), src.transform().rotation(), {}, {}, {}};
                if (box) b.box = BoxShape{box->center, box->size, box->isTrigger, box->friction};
                if (capsule) b.capsule = CapsuleShape{capsule->center, capsule->radius, capsule->height, capsule->friction};
                if (const auto* rb = src.GetComponent<engine::Rigidbody>()) {
                    b.body = BodySettings{rb->mass, rb->isKinematic, rb->freezeRotationX, rb->freezeRotationY, rb->freezeRotationZ};
                }
                bodies.push_back(std::move(b));
            }
        }
        world_ = std::make_unique<engine::World>();
        engine::PhysicsWorld::Install(*world_);
        for (const Body& b : bodies) {
            engine::GameObject& copy = world_->CreateGameObject(b.name);
            copy.SetLayer(b.layer);
            copy.transform().SetPositionAndRotation(b.position, b.rotation);
            if (b.box) {
                auto& c = copy.AddComponent<engine::BoxCollider>();
                c.center = b.box->center;
                c.size = b.box->size;
                c.isTrigger = b.box->isTrigger;
                c.friction = b.box->friction;
            }
            if (b.capsule) {
                auto& c = copy.AddComponent<engine::CapsuleCollider>();
                c.center = b.capsule->center;
                c.radius = b.capsule->radius;
                c.height = b.capsule->height;
                c.friction = b.capsule->friction;
            }
            if (b.body) {
                auto& r = copy.AddComponent<engine::Rigidbody>();
                r.mass = b.body->mass;
                r.isKinematic = b.body->isKinematic;
                r.freezeRotationX = b.body->freezeRotationX;
                r.freezeRotationY = b.body->freezeRotationY;
                r.freezeRotationZ = b.body->freezeRotationZ;
                if (b.capsule) walkers_.push_back(&r);
            }
        }
    }

    // The fighters' capsules walk to and fro, each at its own pace, as the fight keeps them moving.
    void Frame() {
        const float t = static_cast<float>(frame_++) * static_cast<float>(kFrame);
        for (size_t i = 0; i < walkers_.size(); ++i) {
            engine::Rigidbody* r = walkers_[i];
            const float vx = 2.5f * std::sin(t * (1.0f + 0.3f * static_cast<float>(i)));
            r->SetVelocity({vx, r->velocity().y, 0.0f});
        }
        world_->Step(kFrame);
    }
    size_t walkers() const { return walkers_.size(); }

private:
    struct BoxShape {
        glm::vec3 center, size;
        bool isTrigger;
        float friction;
    };
    struct CapsuleShape {
        glm::vec3 center;
        float radius, height, friction;
    };
    struct BodySettings {
        float mass;
        bool isKinematic, freezeRotationX, freezeRotationY, freezeRotationZ;
    };
    struct Body {
        std::string name;
        int layer;
        glm::vec3 position;
        glm::quat rotation;
        std::optional<BoxShape> box;
        std::optional<CapsuleShape> capsule;
        std::optional<BodySettings> body;
    };

    std::unique_ptr<engine::World> world_;
    std::vector<engine::Rigidbody*> walkers_;
    long frame_ = 0;
};

void BM_TrainingPhysicsOnly(benchmark::State& state) {
    PhysicsOnly physics;
    for (auto _ : state) physics.Frame();
    state.counters["bodies"] = static_cast<double>(physics.walkers());
}
BENCHMARK(BM_TrainingPhysicsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
