#pragma once
// Billboard particles from an object (hit sparks, dust, smoke). Its pool is made when the
// object wakes, so playing and bursting during a fight allocate nothing. It simulates in
// LateUpdate whether or not anything is drawn, so headless runs use the generator alike.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/ParticlePool.h"

namespace engine {

class ParticleSystem : public Behaviour {
    ALLEY_COMPONENT(ParticleSystem, Behaviour)

public:
    float duration = 1.0f;              // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;            // plays each time it becomes active and enabled
    float startLifetimeMin = 0.5f;      // seconds; each particle picks in [min, max]
    float startLifetimeMax = 1.0f;
    float startSpeedMin = 1.0f;         // units per second
    float startSpeedMax = 2.0f;
    float startSize = 0.2f;             // size and colour go from start to end over a life
    float endSize = 0.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;
    float drag = 0.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // in the object's space
    float coneAngle = 25.0f;            // degrees either side of direction
    float radius = 0.0f;                // particles start within this sphere
    float emissionRate = 0.0f;          // per second while playing
    int burstCount = 10;                // at each Play and each new cycle when looping
    int maxParticles = 64;              // fixed when the object wakes
    bool additive = false;              // glows (sparks) instead of covering (dust)

    // Starts a cycle at the object's current pose, emitting the burst.
    void Play();
    // Ends emission; living particles finish.
    void Stop();
    // Removes every particle and stops.
    void Clear();
    // Emits count particles now.
    void Emit(int count);
    bool isPlaying() const { return pool_ != nullptr && pool_->isPlaying(); }
    int particleCount() const { return pool_ != nullptr ? static_cast<int>(pool_->aliveCount()) : 0; }
    // Null until the object first wakes.
    const ParticlePool* pool() const { return pool_.get(); }

    ParticleSettings Settings() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::unique_ptr<ParticlePool> pool_;
};

}  // namespace engine
