#pragma once
// A fixed-size pool of billboard particles simulated on the CPU. Every particle slot is
// allocated when the pool is made; playing, bursting and dying only move data within it.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct ParticleSettings {
    float duration = 1.0f;                     // seconds of one emission cycle
    bool looping = false;                      // start the next cycle when one ends
    float lifetimeMin = 0.5f;                  // seconds; each particle picks in [min, max]
    float lifetimeMax = 1.0f;
    float speedMin = 1.0f;                     // units per second along its direction
    float speedMax = 2.0f;
    float startSize = 0.2f;                    // size over life: start to end, linearly
    float endSize = 0.0f;
    glm::vec4 startColour{1.0f};               // colour over life: start to end, linearly
    glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f;                      // share of world gravity (−9.81 along y)
    float drag = 0.0f;                         // share of speed lost per second
    glm::vec3 direction{0.0f, 1.0f, 0.0f};     // in the emitter's space
    float coneAngle = 25.0f;                   // degrees either side of direction
    float radius = 0.0f;                       // particles start within this sphere
    float emissionRate = 0.0f;                 // particles per second while playing
    int burstCount = 10;                       // particles emitted at Play and each looping cycle's start
    int maxParticles = 64;
    bool additive = false;                     // glows (sparks) instead of covering (dust)
};

class ParticlePool {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    explicit ParticlePool(const ParticleSettings& settings);

    // Takes new settings for what comes next; the capacity stays what it was made with.
    void SetSettings(const ParticleSettings& settings);
    // Restarts the cycle and emits the burst; rate emission runs while playing, and a
    // looping cycle bursts again each time it starts over.
    void Play();
    // Ends emission; living particles finish their lives.
    void Stop();
    // Removes every particle and stops.
    void Clear();
    // Emits count particles now at the emitter (as many as there is room for).
    void Emit(int count);
    // Where new particles start: the emitter's world matrix.
    void SetEmitterTransform(const glm::mat4& world) { emitter_ = world; }
    // Ages, moves and retires particles, then emits what the rate asks for.
    void Update(float deltaTime);

    bool isPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool isAlive() const { return playing_ || count_ > 0; }
    size_t aliveCount() const { return count_; }
    size_t capacity() const { return particles_.size(); }
    const Particle& particle(size_t i) const { return particles_[i]; }
    const ParticleSettings& settings() const { return settings_; }

    float SizeOf(const Particle& p) const;
    glm::vec4 ColourOf(const Particle& p) const;

private:
    ParticleSettings settings_;
    std::vector<Particle> particles_;  // living particles first, count_ of them
    size_t count_ = 0;
    glm::mat4 emitter_{1.0f};
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine
