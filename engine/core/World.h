#pragma once
// World: every live object of the running game, their lifecycle, deferred destruction,
// copying, time, scheduled calls, routines and scenes. One world is current at a time
// (the newest one alive); the static look-ups of GameObject, Time and the like use it.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"

namespace engine {

class SceneManager;

// The engine systems that plug into the frame (each list runs in order of registration).
struct FrameHooks {
    std::vector<std::function<void()>> input;                     // step 1
    std::vector<std::function<void(float)>> physicsStep;          // step 2, once per fixed step
    std::vector<std::function<void(float)>> animate;              // step 5, scaled frame time
    std::vector<std::function<void()>> draw;                      // step 7
    std::vector<std::function<void()>> endOfFrame;                // step 8, after a scene change
    std::vector<std::function<void()>> beforeSceneUnload;         // a scene is about to go
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // A new object at the origin, active, under parent (or at the root).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // A template object: kept for copying (prefabs, resources), never found or woken.
    GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);

    // Removes the object (with its children) or component at the end of the frame, after
    // its delay in scaled seconds. Refs read null from then on.
    void Destroy(Object* target, float delay = 0.0f);
    // Deep copy: fields through their schema, references into the copied subtree
    // remapped to the copies. Awake/OnEnable of the copy run before this returns.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    void DontDestroyOnLoad(GameObject& object);

    // Scene objects (not templates) in creation order, including inactive ones.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The same into a caller's list (cleared first), so a search every frame allocates nothing.
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        FindObjectsOfType(out);
        return out;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        for (const auto& o : objects_) {
            if (!o->activeInHierarchy() || o->isDestroyed()) continue;
            o->ForEachComponent<T>([&out](T* c) {
                if constexpr (std::is_base_of_v<Behaviour, T>) {
                    if (!c->enabled()) return;
                }
                out.push_back(c);
            });
        }
    }
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_) {
            if (!o->activeInHierarchy() || o->isDestroyed()) continue;
            T* found = nullptr;
            o->ForEachComponent<T>([&found](T* c) {
                if constexpr (std::is_base_of_v<Behaviour, T>) {
                    if (!c->enabled()) return;
                }
                if (!found) found = c;
            });
            if (found) return found;
        }
        return nullptr;
    }

    TimeState& time() { return time_; }
    Invoker& invoker() { return invoker_; }
    Coroutines& coroutines() { return coroutines_; }
    SceneManager& scenes() { return *scenes_; }
    FrameHooks& hooks() { return hooks_; }

    // One frame in the documented order (see FrameLoop), with this many real seconds.
    void Step(double unscaledSeconds);

    // Building: objects created while a build is open stay asleep until it closes, so a
    // whole scene or copy is wired before any Awake runs.
    void BeginBuild() { ++building_; }
    void EndBuild();
    bool isBuilding() const { return building_ > 0; }
    // Where the open build's objects begin; a failed load passes it to AbandonBuild.
    size_t buildMark() const { return built_.size(); }
    // Closes a build that failed: every object created since mark goes at once, unwoken,
    // so a file that does not load leaves nothing behind and runs no start-up code.
    void AbandonBuild(size_t mark);

    // Everything not marked to survive, now (used by scene loads).
    void DestroyAllExceptSurvivors();
    // Deferred destruction, frame step 8.
    void FlushDestroyed();

private:
    friend class GameObject;
    friend class Behaviour;
    friend class FrameLoop;
    friend class Transform;

    GameObject& Create(std::string name, Transform* parent, bool isTemplate);
    void Register(Component& c);
    void RefreshActive(GameObject& object);
    void Wake(Component& c);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void CollectRemoval();
    GameObject& CopyTree(const GameObject& original, Transform* parent, std::vector<std::pair<Object*, Object*>>& map);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    // Behaviours in creation order, null where removed: those not yet started, and those
    // with each per-step callback (until it turns out to be empty).
    std::vector<Behaviour*> unstarted_;
    std::vector<Behaviour*> fixedUpdates_;
    std::vector<Behaviour*> updates_;
    std::vector<Behaviour*> lateUpdates_;
    void ForgetBehaviour(Behaviour* b);
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<Ref<Object>> dueDestroy_;  // kept between frames so steady play does not allocate
    std::vector<Transform*> refreshStack_;  // children still to refresh, for RefreshActive
    bool removalPending_ = false;
    int building_ = 0;
    std::vector<Ref<GameObject>> built_;  // created while a build was open
    uint64_t creationCounter_ = 0;
    TimeState time_;
    Invoker invoker_;
    Coroutines coroutines_;
    std::unique_ptr<SceneManager> scenes_;
    FrameHooks hooks_;
};

// Shorthands on the current world.
void Destroy(Object* target, float delay = 0.0f);
inline void Destroy(Object& target, float delay = 0.0f) { Destroy(&target, delay); }
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
