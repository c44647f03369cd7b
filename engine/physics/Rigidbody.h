#pragma once
// Rigidbody: makes its object (and the solid colliders on it and its children) a
// simulated body. Each fixed step the body's pose is written back to the transform;
// writing the transform moves the body at once, keeping its velocity.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

// How AddForce changes the velocity: Force and Acceleration act over the next step
// (Acceleration ignores mass); Impulse and VelocityChange act at once (VelocityChange ignores mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
    ALLEY_COMPONENT(Rigidbody, Component)

public:
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;          // per second, as a share of the speed
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved only by its transform; pushes others but nothing pushes it.
    bool isKinematic = false;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    glm::vec3 velocity() const;
    // Takes effect in the next physics step.
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Every rotation axis at once.
    void SetFreezeRotation(bool frozen);

    // Joining and leaving the simulation (the body follows its object's activity).
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> parts_;          // solid colliders making up the shape
    glm::vec3 centerOfMass_{0.0f};          // in the object's (unscaled) frame
    bool rebuild_ = true;
    uint64_t stamp_ = 0;
    glm::vec3 pose_{0.0f};                  // last pose synced either way
    glm::quat poseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 heldVelocity_{0.0f};          // while there is no body
    glm::vec3 heldAngularVelocity_{0.0f};
    glm::vec3 stepVelocity_{0.0f};          // before the last step, for contacts
    // What the body was last set up with.
    int builtLayer_ = -1;
    bool builtKinematic_ = false;
    bool builtGravity_ = true;
    float builtMass_ = -1.0f;
    float builtDrag_ = -1.0f;
    float builtAngularDrag_ = -1.0f;
    unsigned builtFreeze_ = ~0u;
    size_t index_ = 0;
};

}  // namespace engine
