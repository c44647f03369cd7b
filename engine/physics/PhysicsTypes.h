#pragma once
// Makes the physics component types known by name to scene files.
namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
