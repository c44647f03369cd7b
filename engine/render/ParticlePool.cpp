/*
 * Simulates particles in a fixed-size array whose first count_ entries are alive. Play resets the
 * cycle and emits a burst. Update then ages and moves the living, and afterwards emits what is
 * due, so new particles start unaged at the emitter. Stop ends emission but lets living particles
 * finish, while Clear drops them at once.
 */
#include "engine/render/ParticlePool.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"

namespace engine {
namespace {
constexpr float kGravity = -9.81f;

// Share of the life used, from 0 to 1; a lifetime of zero counts as fully used, which avoids
// dividing by it.
float Life(const ParticlePool::Particle& p) {
    return p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

ParticlePool::ParticlePool(const ParticleSettings& settings) : settings_(settings) {
    particles_.resize(static_cast<size_t>(std::max(settings.maxParticles, 0)));
    settings_.maxParticles = static_cast<int>(particles_.size());
}

void ParticlePool::SetSettings(const ParticleSettings& settings) {
    settings_ = settings;
    // The capacity was fixed by the constructor, so new settings cannot change it.
    settings_.maxParticles = static_cast<int>(particles_.size());
}

void ParticlePool::Play() {
    playing_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(settings_.burstCount);
}

void ParticlePool::Stop() { playing_ = false; }

void ParticlePool::Clear() {
    playing_ = false;
    count_ = 0;
}

void ParticlePool::Emit(int count) {
    const glm::mat3 basisWorld(emitter_);
    const glm::vec3 origin(emitter_[3]);
    glm::vec3 axis = settings_.direction;
    axis = glm::dot(axis, axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
    // The helper must not be parallel to the axis, or the cross product would vanish; a nearly
    // vertical axis takes x instead.
    const glm::vec3 helper = std::fabs(axis.y) < 0.99f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 side = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 other = glm::cross(axis, side);
    const float cosCone = std::cos(glm::radians(std::clamp(settings_.coneAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count && count_ < particles_.size(); ++i) {
        // Uniform over the cap of the cone: cosine of the angle uniform in [cosCone, 1].
        const float cosTheta = glm::mix(1.0f, cosCone, Random::Value());
        // Rounding could push the difference slightly below zero, which would make the root NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random::Value() * glm::two_pi<float>();
        const glm::vec3 local = axis * cosTheta + (side * std::cos(phi) + other * std::sin(phi)) * sinTheta;
        glm::vec3 offset(0.0f);
        if (settings_.radius > 0.0f) {
            offset = glm::vec3(Random::FloatInclusive(-1.0f, 1.0f), Random::FloatInclusive(-1.0f, 1.0f),
                               Random::FloatInclusive(-1.0f, 1.0f)) * settings_.radius;
        }
        Particle& p = particles_[count_++];
        p.position = origin + basisWorld * offset;
        glm::vec3 dir = basisWorld * local;
        // Normalising keeps the emitter's scale out of the speed, though it still stretches the
        // spawn offset above.
        dir = glm::dot(dir, dir) > 0.0f ? glm::normalize(dir) : axis;
        p.velocity = dir * Random::FloatInclusive(settings_.speedMin, std::max(settings_.speedMin, settings_.speedMax));
        p.lifetime = Random::FloatInclusive(settings_.lifetimeMin, std::max(settings_.lifetimeMin, settings_.lifetimeMax));
        p.age = 0.0f;
    }
}

void ParticlePool::Update(float deltaTime) {
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    const glm::vec3 gravity(0.0f, kGravity * settings_.gravity, 0.0f);
    // Clamped so that strong drag or a long step stops a particle instead of reversing it: drag 2
    // over 0.1 s keeps 0.8, and from 0.5 s on keeps nothing.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * deltaTime);
    for (size_t i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // The last living particle fills the gap, so order is not kept; i stays put because
            // the moved one still needs its update.
            p = particles_[--count_];
            continue;
        }
        p.velocity = p.velocity * keep + gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        ++i;
    }
    if (!playing_) return;
    cycleTime_ += deltaTime;
    float emitting = deltaTime;
    if (cycleTime_ >= settings_.duration) {
        if (settings_.looping && settings_.duration > 0.0f) {
            // Each new cycle opens with the burst, as a looping effect's first one did.
            const int cycles = static_cast<int>(cycleTime_ / settings_.duration);
            cycleTime_ = std::fmod(cycleTime_, settings_.duration);
            // A long step can cross several cycles: with duration 1 and cycle time 2.5, two bursts
            // are emitted and 0.5 remains.
            Emit(settings_.burstCount * cycles);
        } else {
            // Counts only the part of the step before the end: with duration 1, a 0.1 s step
            // reaching 1.05 emits for 0.05 s.
            emitting -= cycleTime_ - settings_.duration;
            playing_ = false;
        }
    }
    emitCarry_ += settings_.emissionRate * std::max(emitting, 0.0f);
    // The fraction carries over, so low rates still emit: 30 per second at 60 steps per second
    // adds 0.5 a step, one particle every second step.
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
}

float ParticlePool::SizeOf(const Particle& p) const {
    return glm::mix(settings_.startSize, settings_.endSize, Life(p));
}

glm::vec4 ParticlePool::ColourOf(const Particle& p) const {
    return glm::mix(settings_.startColour, settings_.endColour, Life(p));
}

}  // namespace engine
