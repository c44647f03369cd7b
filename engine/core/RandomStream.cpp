/*
 * Produces a repeatable 64-bit stream from four words of state and derives bounded integers and
 * floats from it, so the same seed and calls give the same values.
 */
#include "engine/core/RandomStream.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomStream::Seed(uint64_t seed) {
    // SplitMix advances seed by reference, so each word gets a different value.
    for (uint64_t& v : s_) v = SplitMix(seed);
}

uint64_t RandomStream::Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint64_t RandomStream::Below(uint64_t range) {
    // The largest multiple of range that fits; values from it up are redrawn, or low remainders
    // would come up more often. Range must not be 0.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t v;
    do {
        v = Next();
    } while (v >= limit);
    return v % range;
}

int RandomStream::IntInclusive(int a, int b) {
    if (b < a) return a;
    // Widened first, since the full int span gives 2^32.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<int64_t>(Below(range)));
}

float RandomStream::FloatInclusive(float a, float b) {
    // 24 random bits over 2^24 - 1 reach both ends exactly.
    const float unit = static_cast<float>(Next() >> 40) / 16777215.0f;
    return a + (b - a) * unit;
}

}  // namespace engine
