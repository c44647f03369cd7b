#pragma once
// Plugs the engine's systems into a world: physics, animation, input, downloads and sound
// (the null device when headless). Drawing is added by whoever owns a window or an offscreen target.
namespace engine {
class World;
}
class InputScript;

// A script (optional) is hooked in ahead of the devices, so its events reach them in the
// frame they are due.
void InstallEngineSystems(engine::World& world, bool headless, InputScript* script = nullptr);
