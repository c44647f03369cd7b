#pragma once
// Collider: the volume of an object for contacts and queries. Without a Rigidbody on the
// object or a parent it is static; with one it moves with that body (a trigger keeps its
// own volume that follows the object; solid colliders become part of the body's shape).
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
    ALLEY_COMPONENT(Collider, Behaviour)

public:
    ~Collider() override;

    // Reports overlaps (OnTriggerEnter/Exit) instead of pushing back.
    bool isTrigger = false;
    // Surface grip; contacts multiply both sides'. A fighter's capsule uses 0 so the velocity
    // the game sets is the velocity it gets. Read when the collider joins the simulation.
    float friction = 0.5f;

    // The nearest Rigidbody on this object or a parent, or null when static.
    Rigidbody* attachedRigidbody() const;
    // The world box around the volume; all zero while disabled or inactive.
    Bounds bounds() const;

    // Joining and leaving the simulation.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The volume at this scale around the collider's centre; null when it has none.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) = 0;
    // True when the fields differ from those the current shape was made from.
    virtual bool ShapeOutdated() const = 0;
    // Where the volume sits in the object's space.
    virtual glm::vec3 LocalCenter() const { return glm::vec3(0.0f); }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    PhysicsWorld* physics_ = nullptr;           // set while enabled on an active object
    std::unique_ptr<btCollisionShape> shape_;   // its user pointer is this collider
    std::unique_ptr<btCollisionObject> object_; // static colliders and triggers
    Rigidbody* body_ = nullptr;                 // the body it moves with
    bool inBodyShape_ = false;                  // a solid part of body_'s shape
    bool placed_ = false;                       // present in the simulation as it should be
    uint64_t stamp_ = 0;                        // transform stamp last synced
    int builtLayer_ = 0;
    bool builtTrigger_ = false;
    glm::vec3 builtScale_{1.0f};
    glm::vec3 bodyOffset_{0.0f};                // pose in the body's frame, when part of it
    glm::quat bodyRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    size_t index_ = 0;                          // position in the world's list
};

}  // namespace engine
