/*
 * Forwards to one shared stream, which starts from seed 1, so runs that never call Seed draw the
 * same sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

namespace engine {
namespace {
RandomStream& Gen() {
    static RandomStream gen(1);
    return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::Next() { return Gen().Next(); }
int Random::IntInclusive(int a, int b) { return Gen().IntInclusive(a, b); }

int Random::IntExclusive(int a, int b) {
    if (b <= a) return a;
    // Cannot overflow, because b is greater than a here.
    return IntInclusive(a, b - 1);
}

float Random::FloatInclusive(float a, float b) { return Gen().FloatInclusive(a, b); }

}  // namespace engine
