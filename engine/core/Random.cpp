#include "engine/core/Random.h"

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and the same on every platform,
// unlike the standard distributions whose output varies between library versions.
struct Xoshiro {
    uint64_t s[4];

    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void Seed(uint64_t seed) {
        for (uint64_t& v : s) v = SplitMix(seed);
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Xoshiro& Gen() {
    static Xoshiro gen = [] {
        Xoshiro g{};
        g.Seed(1);
        return g;
    }();
    return gen;
}

// Unbiased integer in [0, range) by rejection.
uint64_t Below(uint64_t range) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t v;
    do {
        v = Gen().Next();
    } while (v >= limit);
    return v % range;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::Next() { return Gen().Next(); }

int Random::IntInclusive(int a, int b) {
    if (b < a) return a;
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<int64_t>(Below(range)));
}

int Random::IntExclusive(int a, int b) {
    if (b <= a) return a;
    return IntInclusive(a, b - 1);
}

float Random::FloatInclusive(float a, float b) {
    // 24 random bits over 2^24 - 1 reach both ends exactly.
    const float unit = static_cast<float>(Gen().Next() >> 40) / 16777215.0f;
    return a + (b - a) * unit;
}

}  // namespace engine
