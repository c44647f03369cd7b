#pragma once
// The scene runner's JSON picture of the world: time, scene, log, saved values and every
// object in creation order with its components' fields.
#include "engine/core/TypeInfo.h"

namespace engine {
class World;
}

// Keys keep the documented order (ordered_json), not alphabetical.
nlohmann::ordered_json DumpState(engine::World& world);
