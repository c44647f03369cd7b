/*
 * Connects a particle component's fields to the ParticlePool that simulates them. Awake builds the
 * pool from the fields, Play copies the fields in again and starts a cycle, and LateUpdate moves
 * the emitter and advances the simulation. Values travel one way, from fields to pool, so an
 * edited field has no effect until the next Play. The public controls do nothing before Awake has
 * made the pool.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

ALLEY_TYPE(ParticleSystem)
void ParticleSystem::Describe(Schema<ParticleSystem>& s) {
    s.field("duration", &ParticleSystem::duration, NumberRange::AtLeast(0))
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetimeMin", &ParticleSystem::startLifetimeMin, NumberRange::AtLeast(0))
        .field("startLifetimeMax", &ParticleSystem::startLifetimeMax, NumberRange::AtLeast(0))
        .field("startSpeedMin", &ParticleSystem::startSpeedMin, NumberRange::AtLeast(0))
        .field("startSpeedMax", &ParticleSystem::startSpeedMax, NumberRange::AtLeast(0))
        .field("startSize", &ParticleSystem::startSize, NumberRange::AtLeast(0))
        .field("endSize", &ParticleSystem::endSize, NumberRange::AtLeast(0))
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("drag", &ParticleSystem::drag, NumberRange::AtLeast(0))
        .field("direction", &ParticleSystem::direction)
        .field("coneAngle", &ParticleSystem::coneAngle, NumberRange::Between(0, 180))
        .field("radius", &ParticleSystem::radius, NumberRange::AtLeast(0))
        .field("emissionRate", &ParticleSystem::emissionRate, NumberRange::AtLeast(0))
        .field("burstCount", &ParticleSystem::burstCount, NumberRange::AtLeast(0))
        .field("maxParticles", &ParticleSystem::maxParticles, NumberRange::AtLeast(0))
        .field("additive", &ParticleSystem::additive)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .method("Clear", &ParticleSystem::Clear)
        .method("Emit", &ParticleSystem::Emit);
}

ParticleSettings ParticleSystem::Settings() const {
    ParticleSettings s;
    s.duration = duration;
    s.looping = looping;
    s.lifetimeMin = startLifetimeMin;
    s.lifetimeMax = startLifetimeMax;
    s.speedMin = startSpeedMin;
    s.speedMax = startSpeedMax;
    s.startSize = startSize;
    s.endSize = endSize;
    s.startColour = {startColor.r, startColor.g, startColor.b, startColor.a};
    s.endColour = {endColor.r, endColor.g, endColor.b, endColor.a};
    s.gravity = gravityModifier;
    s.drag = drag;
    s.direction = direction;
    s.coneAngle = coneAngle;
    s.radius = radius;
    s.emissionRate = emissionRate;
    s.burstCount = burstCount;
    s.maxParticles = maxParticles;
    s.additive = additive;
    return s;
}

// Play hands maxParticles over again, but only the value read here sizes the pool.
void ParticleSystem::Awake() { pool_ = std::make_unique<ParticlePool>(Settings()); }

// Awake has to come first: without a pool, Play returns early and nothing starts.
void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Clear rather than Stop, so particles alive at the moment of disabling don't show up again on the
// next enable.
void ParticleSystem::OnDisable() { Clear(); }

void ParticleSystem::Play() {
    if (pool_ == nullptr) return;
    // Fields may have been changed since the last play (by scripts or a copy).
    pool_->SetSettings(Settings());
    // The pool emits its burst inside Play, so settings and emitter must both be in place before
    // that call.
    pool_->SetEmitterTransform(transform().localToWorldMatrix());
    pool_->Play();
}

void ParticleSystem::Stop() {
    if (pool_ != nullptr) pool_->Stop();
}

void ParticleSystem::Clear() {
    if (pool_ != nullptr) pool_->Clear();
}

void ParticleSystem::Emit(int count) {
    if (pool_ == nullptr) return;
    // Only the pose is refreshed here; the particles use the settings from the last Play, or from
    // Awake if there was none.
    pool_->SetEmitterTransform(transform().localToWorldMatrix());
    pool_->Emit(count);
}

void ParticleSystem::LateUpdate() {
    // Moved before Update so that particles emitted by rate this frame start at the object's
    // current pose.
    pool_->SetEmitterTransform(transform().localToWorldMatrix());
    pool_->Update(Time::deltaTime());
}

}  // namespace engine
