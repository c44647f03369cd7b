/*
 * Drives the particle pool by hand with fixed time steps and checks counts, positions and
 * appearance against values worked out on paper. Most cases start from one preset whose ranges are
 * collapsed to single values, then change the few settings under test. Play releases the burst at
 * once, and Update then ages, moves and emits, so tests call them in that order. Lifetimes are
 * stretched to 10 s where expiry would disturb a count of emissions.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Random.h"
#include "engine/render/ParticlePool.h"

namespace engine {
namespace {

// Equal minimum and maximum values and a zero cone leave nothing to chance: after 0.5 s a particle
// has flown 2 * 0.5 = 1 unit and is halfway through its life. The burst of 10 fits the capacity of
// 16.
ParticleSettings Sparks() {
    ParticleSettings s;
    s.lifetimeMin = 1.0f;
    s.lifetimeMax = 1.0f;
    s.speedMin = 2.0f;
    s.speedMax = 2.0f;
    s.startSize = 0.4f;
    s.endSize = 0.0f;
    s.startColour = {1, 1, 0, 1};
    s.endColour = {1, 0, 0, 0};
    s.coneAngle = 0.0f;
    s.burstCount = 10;
    s.maxParticles = 16;
    return s;
}

TEST(ParticlePool, BurstFillsUpToCapacityWithoutGrowing) {
    ParticleSettings s = Sparks();
    s.burstCount = 50;
    ParticlePool pool(s);
    // Taken before anything is alive, so the storage must exist from construction. Comparing the
    // address at the end shows that neither the oversized burst nor Emit moved it.
    const ParticlePool::Particle* storage = &pool.particle(0);
    pool.Play();
    EXPECT_EQ(pool.aliveCount(), 16u);
    // The pool is already full, so this request must not raise the count. The 0.1 s step is well
    // below the 1 s lifetime, so no slot is freed either.
    pool.Emit(5);
    pool.Update(0.1f);
    EXPECT_EQ(pool.aliveCount(), 16u);
    EXPECT_EQ(pool.capacity(), 16u);
    EXPECT_EQ(&pool.particle(0), storage) << "the pool must never reallocate";
}

TEST(ParticlePool, ParticlesMoveFromTheEmitterAndChangeOverTheirLife) {
    Random::Seed(3);
    ParticlePool pool(Sparks());
    // Emitter at x = 5, turned so its up points along world +x.
    const glm::mat4 emitter = glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}), glm::radians(-90.0f), {0, 0, 1});
    pool.SetEmitterTransform(emitter);
    pool.Play();
    ASSERT_EQ(pool.aliveCount(), 10u);
    pool.Update(0.5f);
    ASSERT_EQ(pool.aliveCount(), 10u);
    for (size_t i = 0; i < pool.aliveCount(); ++i) {
        const ParticlePool::Particle& p = pool.particle(i);
        // Start 5 plus speed 2 for 0.5 s gives 6. At half life, size 0.4 to 0 is 0.2, and green
        // and alpha, both going from 1 to 0, are 0.5.
        EXPECT_NEAR(p.position.x, 6.0f, 1e-4f);
        EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
        EXPECT_NEAR(pool.SizeOf(p), 0.2f, 1e-5f);
        EXPECT_NEAR(pool.ColourOf(p).g, 0.5f, 1e-5f);
        EXPECT_NEAR(pool.ColourOf(p).a, 0.5f, 1e-5f);
    }
    // Total age becomes 1.1 s, past the 1 s lifetime.
    pool.Update(0.6f);
    EXPECT_EQ(pool.aliveCount(), 0u);
    EXPECT_FALSE(pool.isAlive());
}

TEST(ParticlePool, GravityAndDragBendTheFlight) {
    ParticleSettings s = Sparks();
    s.gravity = 1.0f;
    s.direction = {1, 0, 0};
    ParticlePool pool(s);
    pool.Play();
    for (int i = 0; i < 10; ++i) pool.Update(0.05f);
    // Gravity is a multiplier: a plain acceleration of 1 would drop just 0.125 in 0.5 s, while
    // about 9.81 drops roughly 1.2. Sideways speed is untouched, so x is still 2 * 0.5 = 1.
    EXPECT_LT(pool.particle(0).position.y, -1.0f);
    EXPECT_NEAR(pool.particle(0).position.x, 1.0f, 1e-4f);

    s.gravity = 0.0f;
    s.drag = 1.0f;
    ParticlePool slowed(s);
    slowed.Play();
    for (int i = 0; i < 10; ++i) slowed.Update(0.05f);
    // Without drag x would reach 1.0. Exponential slowing at rate 1 would give about 2 * (1 -
    // e^-0.5) = 0.79, so 0.9 separates the two without fixing the integration method.
    EXPECT_LT(slowed.particle(0).position.x, 0.9f);
}

TEST(ParticlePool, RateEmissionFollowsTheCycle) {
    struct Case {
        const char* name;
        bool looping;
        float duration;
        size_t aliveAfterTwoSeconds;  // lifetime 10 s, 10 per second
        bool playingAfter;
    };
    // A duration of 1.025 falls between the 20th and 21st steps of 0.05 s, so rounding in the
    // summed time cannot decide which step ends the cycle. One cycle yields 10.25 particles,
    // counted as 10; looping for 2 s yields 20.
    const Case cases[] = {
        {"one cycle stops after its duration", false, 1.025f, 10, false},
        {"looping keeps emitting", true, 1.025f, 20, true},
    };
    for (const Case& c : cases) {
        ParticleSettings s = Sparks();
        s.lifetimeMin = s.lifetimeMax = 10.0f;
        s.burstCount = 0;
        s.emissionRate = 10.0f;
        s.looping = c.looping;
        s.duration = c.duration;
        s.maxParticles = 100;
        ParticlePool pool(s);
        pool.Play();
        for (int i = 0; i < 40; ++i) pool.Update(0.05f);
        EXPECT_EQ(pool.aliveCount(), c.aliveAfterTwoSeconds) << c.name;
        EXPECT_EQ(pool.isPlaying(), c.playingAfter) << c.name;
    }
}

TEST(ParticlePool, ALoopingCycleBurstsAgainEachTimeItStartsOver) {
    ParticleSettings s = Sparks();
    s.lifetimeMin = s.lifetimeMax = 10.0f;
    s.burstCount = 5;
    s.duration = 1.0f;
    s.maxParticles = 100;
    for (bool looping : {false, true}) {
        s.looping = looping;
        ParticlePool pool(s);
        pool.Play();
        // Ten steps make 2.5 s, so looping cycles start at 0, 1 and 2 s and give 3 * 5 = 15.
        // Without looping just the first burst of 5 happens.
        for (int i = 0; i < 10; ++i) pool.Update(0.25f);
        EXPECT_EQ(pool.aliveCount(), looping ? 15u : 5u) << "after 2.5 s, looping " << looping;
    }
    s.looping = true;
    ParticlePool pool(s);
    pool.Play();
    // One step crosses several cycle starts. Bursts at 0, 1, 2 and 3 s give 4 * 5 = 20, so a cycle
    // starting exactly at the end of the step counts too.
    pool.Update(3.0f);
    EXPECT_EQ(pool.aliveCount(), 20u) << "a long frame bursts once for every cycle it starts";
}

TEST(ParticlePool, StopLetsParticlesFinishAndClearRemovesThem) {
    ParticleSettings s = Sparks();
    s.emissionRate = 100.0f;
    s.looping = true;
    ParticlePool pool(s);
    pool.Play();
    // The burst of 10 is already out when emission stops. At 100 per second the next half second
    // would otherwise fill the pool to 16.
    pool.Stop();
    pool.Update(0.5f);
    EXPECT_EQ(pool.aliveCount(), 10u) << "no rate emission once stopped";
    EXPECT_TRUE(pool.isAlive());
    pool.Clear();
    EXPECT_EQ(pool.aliveCount(), 0u);
    EXPECT_FALSE(pool.isAlive());
}

TEST(ParticlePool, SameSeedGivesTheSameSpray) {
    ParticleSettings s = Sparks();
    s.coneAngle = 45.0f;
    s.speedMax = 5.0f;
    // Each call reseeds the shared generator and builds a new pool, so both runs draw the same
    // sequence from the start. The wide cone and speed range make the draws matter, and the
    // positions are compared exactly.
    auto spray = [&] {
        Random::Seed(11);
        ParticlePool pool(s);
        pool.Play();
        pool.Update(0.3f);
        return pool.particle(4).position;
    };
    EXPECT_EQ(spray(), spray());
}

}  // namespace
}  // namespace engine
