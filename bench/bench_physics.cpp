// One fixed step of a street fight: 10 capsule fighters walking on 40 static boxes, then
// 10 hit-box overlap queries. Through the engine's physics layer and through the same
// Bullet world driven directly; BM_OursOverRaw alternates the two in one loop and
// reports their ratio.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Two streets are laid out from the same constants and placement functions, so the engine's
// wrapper and bare Bullet get matching work. Each constructor builds floor and fighters and runs a
// warm-up. Each Step then sets walking velocities, advances the simulation once and probes a box
// beside each fighter, returning the summed hits. The benchmarks hand that sum to DoNotOptimize so
// the queries cannot be discarded. A change to a size, mass, layer or offset in one street has to
// be made in the other too, or the ratio stops comparing like with like.
constexpr int kFighters = 10;
constexpr int kTiles = 40;
constexpr float kStep = 0.02f;

// Tiles are 2 wide and spaced 2 apart, so they join without gaps: tile 0 is centred at x = -39,
// tile 39 at 39, covering -40 to 40. With a height of 1, the centre at y = -0.5 puts the walking
// surface at y = 0.
glm::vec3 TileCenter(int i) { return {-40.0f + 2.0f * i + 1.0f, -0.5f, 0.0f}; }
// Fighters stand from x = -9 to 9, two apart, with z cycling through 0, 0.5 and 1.
glm::vec3 FighterFeet(int i) { return {-9.0f + 2.0f * i, 0.0f, (i % 3) * 0.5f}; }
// Fighters pace to and fro, two seconds each way.
float Pace(int step, int i) { return ((step / 100 + i) % 2 == 0) ? 1.5f : -1.5f; }
const glm::vec3 kHitHalf(0.5f, 0.5f, 1.0f);

class OurStreet {
public:
    OurStreet() {
        engine::Log::SetQuiet(true);
        physics_ = &engine::PhysicsWorld::Install(world_);
        const int environment = engine::Layers::NameToLayer("Environment");
        const int enemy = engine::Layers::NameToLayer("Enemy");
        for (int i = 0; i < kTiles; ++i) {
            engine::GameObject& tile = world_.CreateGameObject("tile");
            tile.SetLayer(environment);
            tile.transform().SetPosition(TileCenter(i));
            tile.AddComponent<engine::BoxCollider>().size = {2.0f, 1.0f, 6.0f};
        }
        for (int i = 0; i < kFighters; ++i) {
            engine::GameObject& go = world_.CreateGameObject("fighter");
            go.SetLayer(enemy);
            go.transform().SetPosition(FighterFeet(i));
            auto& capsule = go.AddComponent<engine::CapsuleCollider>();
            // Half of the 1.8 height, so the capsule spans y = 0 to 1.8 and the object's own
            // position is at the feet.
            capsule.center = {0.0f, 0.9f, 0.0f};
            capsule.radius = 0.3f;
            capsule.height = 1.8f;
            auto& rb = go.AddComponent<engine::Rigidbody>();
            rb.mass = 70.0f;
            rb.SetFreezeRotation(true);
            bodies_.push_back(&rb);
        }
        mask_ = engine::Layers::GetMask({"Enemy", "DestroyableObject"});
        // One simulated second (50 x 0.02) before any timing. RawStreet does the same, so both
        // enter measurement at step 50.
        for (int i = 0; i < 50; ++i) Step();
    }

    size_t Step() {
        for (int i = 0; i < kFighters; ++i) {
            const glm::vec3 v = bodies_[i]->velocity();
            // The vertical speed is carried over so that gravity and floor contact still decide
            // it; x is forced to the pace and z to zero.
            bodies_[i]->SetVelocity({Pace(step_, i), v.y, 0.0f});
        }
        physics_->Step(kStep);
        size_t found = 0;
        for (int i = 0; i < kFighters; ++i) {
            const glm::vec3 p = bodies_[i]->transform().position();
            // The box is centred 0.8 along x from the feet with half-width 0.5, so it covers 0.3
            // to 1.3 and begins where the fighter's own 0.3 radius ends.
            physics_->OverlapBoxNonAlloc(p + glm::vec3(0.8f, 1.0f, 0.0f), kHitHalf, glm::quat(1, 0, 0, 0), hits_,
                                         mask_);
            found += hits_.size();
        }
        ++step_;
        return found;
    }

private:
    engine::World world_;
    engine::PhysicsWorld* physics_ = nullptr;
    std::vector<engine::Rigidbody*> bodies_;
    std::vector<engine::Collider*> hits_;
    uint32_t mask_ = 0;
    int step_ = 0;
};

class RawStreet {
public:
    RawStreet() {
        dispatcher_ = std::make_unique<btCollisionDispatcher>(&configuration_);
        world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_, &configuration_);
        world_->setGravity(btVector3(0, -9.81f, 0));
        // Only active objects get their bounds refreshed each step, which spares the 40 sleeping
        // tiles.
        world_->setForceUpdateAllAabbs(false);
        const int environment = engine::Layers::NameToLayer("Environment");
        const int enemy = engine::Layers::NameToLayer("Enemy");
        // Turns the engine's layer collision table into a Bullet filter mask, one bit for each
        // layer that collides with the given one. The shift is unsigned because bit 31 would
        // overflow a signed int.
        auto maskOf = [](int layer) {
            int mask = 0;
            for (int b = 0; b < 32; ++b) {
                if (engine::Layers::Collide(layer, b)) mask |= static_cast<int>(1u << b);
            }
            return mask;
        };
        for (int i = 0; i < kTiles; ++i) {
            auto tile = std::make_unique<btCollisionObject>();
            tile->setCollisionShape(&tileShape_);
            tile->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(TileCenter(i).x, -0.5f, 0)));
            tile->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // Marks the tile inactive so the bounds refresh skips it; its transform must therefore
            // be set before it is added to the world.
            tile->setActivationState(ISLAND_SLEEPING);
            world_->addCollisionObject(tile.get(), 1 << environment, maskOf(environment));
            tiles_.push_back(std::move(tile));
        }
        for (int i = 0; i < kFighters; ++i) {
            btVector3 inertia;
            capsuleShape_.calculateLocalInertia(70.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(70.0f, nullptr, &capsuleShape_, inertia);
            const glm::vec3 feet = FighterFeet(i);
            // Bullet places a body by its capsule's centre, so it starts 0.9 above the feet. With
            // no motion state, this transform is the starting pose.
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(feet.x, 0.9f, feet.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(btVector3(0, 0, 0));
            // Setting a velocity does not wake a sleeping Bullet body, so the fighters are kept
            // from ever falling asleep.
            body->setActivationState(DISABLE_DEACTIVATION);
            world_->addRigidBody(body.get(), 1 << enemy, maskOf(enemy));
            bodies_.push_back(std::move(body));
        }
        probe_.setCollisionShape(&hitShape_);
        queryMask_ = static_cast<int>(engine::Layers::GetMask({"Enemy", "DestroyableObject"}));
        for (int i = 0; i < 50; ++i) Step();
    }

    // bodies_ and tiles_ are declared after world_ and so are destroyed before it. Without removal
    // here, the world's destructor would reach objects already freed.
    ~RawStreet() {
        for (auto& b : bodies_) world_->removeRigidBody(b.get());
        for (auto& t : tiles_) world_->removeCollisionObject(t.get());
    }

    size_t Step() {
        for (int i = 0; i < kFighters; ++i) {
            const btVector3 v = bodies_[i]->getLinearVelocity();
            bodies_[i]->setLinearVelocity(btVector3(Pace(step_, i), v.y(), 0));
        }
        // Zero substeps makes Bullet advance by exactly kStep in one go, instead of dividing time
        // into its default 1/60 s steps.
        world_->stepSimulation(kStep, 0);
        size_t found = 0;
        for (int i = 0; i < kFighters; ++i) {
            const btVector3 p = bodies_[i]->getWorldTransform().getOrigin();
            // The origin is the capsule's centre, 0.9 above the feet, so adding 0.1 gives the same
            // height of 1.0 that OurStreet uses.
            probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), p + btVector3(0.8f, 0.1f, 0.0f)));
            Collect collect(probe_, queryMask_, hits_);
            hits_.clear();
            world_->contactTest(&probe_, collect);
            found += hits_.size();
        }
        ++step_;
        return found;
    }

private:
    // Gathers the distinct objects touching the probe into the caller's vector, which it holds by
    // reference and does not clear.
    struct Collect : btCollisionWorld::ContactResultCallback {
        Collect(const btCollisionObject& probe, int mask, std::vector<const btCollisionObject*>& out)
            : probe(probe), out(out) {
            m_collisionFilterMask = mask;
            // All group bits set, so the other object's own mask does not reject the probe; the
            // query mask alone selects the layers.
            m_collisionFilterGroup = -1;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // A positive distance is a gap between the shapes, so only touching or penetrating
            // points count.
            if (cp.getDistance() > 0.0f) return 0;
            // The probe may come as either member of the pair.
            const btCollisionObject* other =
                w0->getCollisionObject() == &probe ? w1->getCollisionObject() : w0->getCollisionObject();
            // Called once per contact point, and one pair can yield several, so repeats are
            // dropped.
            if (std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
            return 0;
        }
        const btCollisionObject& probe;
        std::vector<const btCollisionObject*>& out;
    };

    // Declaration order matters: the world is destroyed before the solver, broadphase, dispatcher
    // and configuration it points to.
    btDefaultCollisionConfiguration configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // Bullet boxes take half extents, so this is the 2 x 1 x 6 tile.
    btBoxShape tileShape_{btVector3(1.0f, 0.5f, 3.0f)};
    // Bullet's capsule height leaves out the round caps: 1.2 + 2 x 0.3 = 1.8 overall.
    btCapsuleShape capsuleShape_{0.3f, 1.2f};
    btBoxShape hitShape_{btVector3(0.5f, 0.5f, 1.0f)};
    btCollisionObject probe_;
    std::vector<std::unique_ptr<btCollisionObject>> tiles_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<const btCollisionObject*> hits_;
    int queryMask_ = 0;
    int step_ = 0;
};

void BM_StepAndQueriesOurs(benchmark::State& state) {
    OurStreet street;
    for (auto _ : state) benchmark::DoNotOptimize(street.Step());
}
BENCHMARK(BM_StepAndQueriesOurs)->Unit(benchmark::kMicrosecond);

void BM_StepAndQueriesRaw(benchmark::State& state) {
    RawStreet street;
    for (auto _ : state) benchmark::DoNotOptimize(street.Step());
}
BENCHMARK(BM_StepAndQueriesRaw)->Unit(benchmark::kMicrosecond);

// Both in one loop, so the machine's load falls on them alike.
void BM_OursOverRaw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    OurStreet ours;
    RawStreet raw;
    double oursSeconds = 0.0;
    double rawSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ours.Step());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(raw.Step());
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // The total in microseconds is divided by the iteration count: 0.05 s over 2000 iterations
    // shows as 25.
    state.counters["ours_us"] = benchmark::Counter(oursSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["raw_us"] = benchmark::Counter(rawSeconds * 1e6, benchmark::Counter::kAvgIterations);
    // A quotient of total times, not a mean of per-step ratios; above 1 the engine's layer costs
    // more than bare Bullet.
    state.counters["ratio"] = rawSeconds > 0.0 ? oursSeconds / rawSeconds : 0.0;
}
BENCHMARK(BM_OursOverRaw)->Unit(benchmark::kMicrosecond);

}  // namespace
