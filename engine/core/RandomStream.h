#pragma once
// One seeded stream of random numbers: xoshiro256** seeded through splitmix64, small, fast
// and the same on every platform, unlike the standard distributions whose output varies
// between library versions. The engine's shared generator (Random) is one of these; a
// player that is not part of the game (the autoplay bot) draws from its own, so a match
// plays the same whether its input comes from that player or from a recording of it.
#include <cstdint>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    // A uniform integer in [a, b], both ends included.
    int IntInclusive(int a, int b);
    // A uniform factor in [a, b], both ends included.
    float FloatInclusive(float a, float b);
    // A value in [0, 1].
    float Value() { return FloatInclusive(0.0f, 1.0f); }
    // The raw 64-bit stream.
    uint64_t Next();

private:
    // Unbiased integer in [0, range) by rejection.
    uint64_t Below(uint64_t range);
    uint64_t s_[4] = {};
};

}  // namespace engine
