#pragma once
// The engine's one seeded generator. Each helper says in its name whether its upper bound
// is included, so a caller never has to remember which bound is inclusive.
#include <cstdint>

namespace engine {

class Random {
public:
    // Reseeds the shared generator (command line --seed; tests).
    static void Seed(uint64_t seed);

    // A uniform integer in [a, b], both ends included.
    static int IntInclusive(int a, int b);
    // A uniform integer in [a, b): the maximum excluded; returns a when b <= a.
    static int IntExclusive(int a, int b);
    // A uniform integer in [0, 99], for percentage chances.
    static int Percent() { return IntInclusive(0, 99); }
    // A uniform index into a list of count entries (0 when count is 0).
    static int Index(int count) { return IntExclusive(0, count); }
    // A uniform factor in [a, b], both ends included.
    static float FloatInclusive(float a, float b);
    // A value in [0, 1].
    static float Value() { return FloatInclusive(0.0f, 1.0f); }

    // The raw 64-bit stream, for engine code that needs its own distributions.
    static uint64_t Next();
};

}  // namespace engine
