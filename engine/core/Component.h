#pragma once
// Component: a piece of behaviour or data attached to a GameObject. Lifecycle hooks are
// virtual with empty defaults; the world calls them in the documented frame order.
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;
class Behaviour;
class Collider;
struct Collision;
template <class T>
class Schema;

// Declares a component type's schema hooks. Put inside the class body; the source file
// defines them with ALLEY_TYPE(Class) and writes Class::Describe.
#define ALLEY_COMPONENT(Class, BaseClass)                                    \
public:                                                                      \
    using Base = BaseClass;                                                  \
    static constexpr const char* kTypeName = #Class;                         \
    static const ::engine::TypeInfo& StaticType();                           \
    const ::engine::TypeInfo& type() const override { return StaticType(); } \
    static void Describe(::engine::Schema<Class>& schema);

// A plain nested record with its own schema (no lifecycle).
#define ALLEY_RECORD(Class)                                  \
public:                                                      \
    using Base = void;                                       \
    static constexpr const char* kTypeName = #Class;         \
    static const ::engine::TypeInfo& StaticType();           \
    static void Describe(::engine::Schema<Class>& schema);

class Component : public Object {
public:
    using Base = void;
    static constexpr const char* kTypeName = "Component";
    static const TypeInfo& StaticType();
    virtual const TypeInfo& type() const { return StaticType(); }
    static void Describe(Schema<Component>& schema);

    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    bool isDestroyed() const { return destroyed_; }
    bool isAwake() const { return awoken_; }

    // Called once, the first time the object is active in hierarchy.
    virtual void Awake() {}
    // Called when the component is destroyed (only if it had woken).
    virtual void OnDestroy() {}
    // Physics: contacts and trigger volumes, sent to the components of both objects.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Behaviour* behaviour_ = nullptr;  // this, when it is a Behaviour (cheap checks in hot loops)
    bool awoken_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
