#pragma once
// A fingerprint of where the match stands: the position, health and state of every fighter
// (every object with a health component, in creation order). Two runs that hold the same
// checksum at a second have played the same up to it, to the bit.
#include <cstdint>
#include <functional>

namespace engine {
class World;
}

uint64_t FighterChecksum(engine::World& world);

// Calls check(second) at the end of the first frame whose unscaled time reaches each
// whole second (1, 2, ...), so recording and replay sample the same frames.
void CheckEverySecond(engine::World& world, std::function<void(int second)> check);
