#pragma once
// Plugs the engine's systems into a world: physics, animation, input, downloads and sound
// (the null device when headless). Drawing is added by whoever owns a window or an offscreen target.
namespace engine {
class World;
}

// Scripted input must be hooked in before this, so a script's events reach the devices
// in the frame they are due.
void InstallEngineSystems(engine::World& world, bool headless);
