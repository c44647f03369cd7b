#pragma once
// Builds objects from content files: scenes, prefabs and resources, in the shape
// ARCHITECTURE.md gives. Every error names the file, the JSON path and the reason.
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class World;

class SceneLoader {
public:
    // A scene document {"scene": name, "objects": [...]}: builds and wakes its objects.
    static std::vector<GameObject*> BuildScene(World& world, const Json& scene, const std::string& file);
    // One object document (a prefab or resource file) as a template.
    static GameObject& BuildTemplate(World& world, const Json& object, const std::string& file);
    // One object document as a live object (woken unless a build is open).
    static GameObject& BuildObject(World& world, const Json& object, const std::string& file);
};

}  // namespace engine
