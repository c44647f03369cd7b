#pragma once
// Scene loading: whole-scene replacement (objects marked to survive stay), the active
// scene's name, a loaded notice, asynchronous loads whose progress holds at 0.9 while
// activation is held back, and the caches of prefab and resource templates.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class World;

struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // At the end of the current frame.
    void LoadScene(const std::string& name);
    // At once: start-up and tests.
    void LoadSceneNow(const std::string& name);
    // A scene file by path, at once (the scene runner).
    void LoadSceneFile(const std::string& file);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    const std::string& activeSceneName() const { return active_; }
    // Raised after a scene's objects have woken, with the scene's name.
    Event<const std::string&> sceneLoaded;

    // Templates by name: content/prefabs/<name>.json, content/resources/<name>.json.
    GameObject& Prefab(const std::string& name);
    bool PrefabLoaded(const std::string& name) const;
    GameObject* Resource(const std::string& name);  // null (and one log line) if absent

    // Frame step 8.
    void ApplyPending();

    static std::string ScenePath(const std::string& name);

private:
    void Activate(const Json& scene, const std::string& file);

    World& world_;
    std::string active_;
    std::string pendingName_;
    bool pendingSync_ = false;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    Json pendingDocument_;
    bool pendingParsed_ = false;
    std::map<std::string, Ref<GameObject>> prefabs_;
    std::map<std::string, Ref<GameObject>> resources_;
};

// Loads a resource template by name and returns its first component of type T.
template <class T>
T* LoadResource(const std::string& name);

}  // namespace engine

#include "engine/core/World.h"

namespace engine {
template <class T>
T* LoadResource(const std::string& name) {
    GameObject* go = World::Current().scenes().Resource(name);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace engine
