#pragma once
// What a contact callback is told about the other side. Pointers are valid for the call.
#include <array>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from the other collider towards the receiver
    float separation = 0.0f;  // negative while the two overlap
};

struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the body it belongs to, or null when static
    GameObject* gameObject = nullptr;  // the body's object, else the collider's
    Transform* transform = nullptr;    // that object's transform
    // The other side's velocity minus the receiver's, as they were before the step.
    glm::vec3 relativeVelocity{0.0f};
    int contactCount = 0;  // zero on exit
    std::array<ContactPoint, kMaxContacts> contacts{};
};

}  // namespace engine
