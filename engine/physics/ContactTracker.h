#pragma once
// ContactTracker: which collider pairs touch after each step, and the enter and exit
// callbacks for the pairs that changed. A pair counts when it comes within
// kContactOffset; solid pairs need a non-kinematic body on one side, trigger pairs a
// body of any kind. A collider that is disabled or whose object goes inactive leaves
// its pairs at the next step (an exit); a destroyed one gets no exit, nor does its partner.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace engine {

class Rigidbody;

class ContactTracker {
public:
    static constexpr float kContactOffset = 0.01f;

    void Update(btCollisionDispatcher& dispatcher);

private:
    struct Touch {
        uint64_t keyA = 0;
        uint64_t keyB = 0;
        bool trigger = false;
        Ref<Collider> a;
        Ref<Collider> b;
        int contactCount = 0;
        std::array<ContactPoint, Collision::kMaxContacts> contacts{};  // normals from b towards a
    };
    struct Change {
        Touch touch;
        bool enter = false;
    };

    void Collect(btCollisionDispatcher& dispatcher);
    void Deliver(const Change& change);
    static glm::vec3 StepVelocity(const Rigidbody* rb);

    std::vector<Touch> previous_;
    std::vector<Touch> current_;
    std::vector<Change> changes_;
};

}  // namespace engine
