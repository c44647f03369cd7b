#pragma once
// The engine's one seeded generator. Each helper matches one phrase of the game's rules,
// so a caller never has to remember which bound is inclusive.
#include <cstdint>

namespace engine {

class Random {
public:
    // Reseeds the shared generator (command line --seed; tests).
    static void Seed(uint64_t seed);

    // "a uniform random integer from a to b (both included)", "in [a, b]".
    static int IntInclusive(int a, int b);
    // "an integer from start up to end - 1": maximum excluded; returns a when b <= a.
    static int IntExclusive(int a, int b);
    // "a uniform random integer in [0, 99]".
    static int Percent() { return IntInclusive(0, 99); }
    // "a uniform random entry/index" of a list of count entries (0 when count is 0).
    static int Index(int count) { return IntExclusive(0, count); }
    // "a uniform random factor in [a, b]": both ends included.
    static float FloatInclusive(float a, float b);
    // A value in [0, 1].
    static float Value() { return FloatInclusive(0.0f, 1.0f); }

    // The raw 64-bit stream, for engine code that needs its own distributions.
    static uint64_t Next();
};

}  // namespace engine
