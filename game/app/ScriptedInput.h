#pragma once
// Delivers a script's events into a world as the player's devices would.
#include "game/app/InputScript.h"

namespace engine {
class World;
}

// Hooks the script into the world's input step.
void AttachInputScript(engine::World& world, InputScript& script);
