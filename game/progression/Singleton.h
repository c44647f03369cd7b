#pragma once
// The single-shared-instance rule: the accessor returns the cached instance while it
// lives; otherwise it adopts the only instance in the loaded scenes, destroys every one
// if there are several, and creates a surviving one named after the type when none is left.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

template <class T>
class Singleton {
public:
    static T* Instance() {
        if (T* cached = Cached().get()) return cached;
        engine::World& world = engine::World::Current();
        std::vector<T*> found = world.FindObjectsOfType<T>();
        if (found.size() == 1) {
            found.front()->gameObject().name = T::kTypeName;
            Cached() = found.front();
            return found.front();
        }
        for (T* extra : found) world.Destroy(&extra->gameObject());
        engine::GameObject& holder = world.CreateGameObject(T::kTypeName);
        T& created = holder.AddComponent<T>();
        world.DontDestroyOnLoad(holder);
        Cached() = &created;
        return &created;
    }

    // Caches the given instance, or none when it is not a T.
    static void SetInstance(engine::Component* instance) { Cached() = dynamic_cast<T*>(instance); }

private:
    static engine::Ref<T>& Cached() {
        static engine::Ref<T> cached;
        return cached;
    }
};
