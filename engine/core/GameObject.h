#pragma once
// GameObject: a named, tagged, layered node of the scene with a Transform and components
// in the order they were added.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace engine {

class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake/OnEnable below; deactivation runs OnDisable and ends coroutines.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    // Templates (prefabs, resources) are never found, updated or woken.
    bool isTemplate() const { return template_; }
    bool isDestroyed() const { return destroyed_; }

    // Adds a component; on an active object its Awake and OnEnable run now.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(T::StaticType()));
    }
    Component& AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (T* t = Cast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T* t) { out.push_back(t); });
        return out;
    }
    // Each live component of type T, in order, with no list built.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (T* t = Cast<T>(c.get())) fn(t);
        }
    }
    // Depth-first, this object first; inactive children only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object, then each parent.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    Component* GetComponentByType(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every component that has it, in component order.
    // Inactive objects and disabled components do not receive; no receiver, no error.
    void SendMessage(std::string_view method, const Value& arg = {});
    // This object, then each parent.
    void SendMessageUpwards(std::string_view method, const Value& arg = {});
    // This object and all its children.
    void BroadcastMessage(std::string_view method, const Value& arg = {});

    // Searches of the current world's active scene objects, in creation order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Into a caller's list (cleared first): allocates nothing once the list has grown.
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

private:
    friend class World;
    GameObject(World& world, std::string name, bool isTemplate);

    template <class T>
    static T* Cast(Component* c) {
        if constexpr (requires { T::StaticType(); }) {
            return c->type().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        ForEachComponent<T>([&out](T* t) { out.push_back(t); });
        for (Transform* child : transform_->children()) {
            child->gameObject().CollectInChildren<T>(out, includeInactive);
        }
    }
    void Deliver(NameId method, const Value& arg);

    World* world_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    uint64_t creationIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
