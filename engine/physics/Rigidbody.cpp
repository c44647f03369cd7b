/*
 * Ties an object to a Bullet body through PhysicsWorld: Awake registers the component, and
 * OnDestroy or the destructor unregisters it. Velocity reads go to the Bullet body when there is
 * one and to held values otherwise. The setters and AddForce first ask the physics world to Sync,
 * so that a body not yet built can take the value directly. The freeze flags become factors of 0
 * or 1 that mask velocities written here.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// The axes a velocity may use, from the fields as they are now.
btVector3 LinearFactor(const Rigidbody& rb) {
    // With only freezePositionY set this is (1, 0, 1), so a velocity of (3, 5, 2) is written as
    // (3, 0, 2).
    return btVector3(rb.freezePositionX ? 0.0f : 1.0f, rb.freezePositionY ? 0.0f : 1.0f, rb.freezePositionZ ? 0.0f : 1.0f);
}
btVector3 AngularFactor(const Rigidbody& rb) {
    return btVector3(rb.freezeRotationX ? 0.0f : 1.0f, rb.freezeRotationY ? 0.0f : 1.0f, rb.freezeRotationZ ? 0.0f : 1.0f);
}
}  // namespace

ALLEY_TYPE(Rigidbody)
void Rigidbody::Describe(Schema<Rigidbody>& s) {
    s.field("mass", &Rigidbody::mass, NumberRange::Above(0))
        .field("drag", &Rigidbody::drag, NumberRange::AtLeast(0))
        .field("angularDrag", &Rigidbody::angularDrag, NumberRange::AtLeast(0))
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezePositionX", &Rigidbody::freezePositionX)
        .field("freezePositionY", &Rigidbody::freezePositionY)
        .field("freezePositionZ", &Rigidbody::freezePositionZ)
        .field("freezeRotationX", &Rigidbody::freezeRotationX)
        .field("freezeRotationY", &Rigidbody::freezeRotationY)
        .field("freezeRotationZ", &Rigidbody::freezeRotationZ);
}

Rigidbody::~Rigidbody() {
    // A component that never woke still has a null physics_ and has nothing to leave.
    if (physics_) physics_->Unregister(*this);
}

void Rigidbody::Awake() { PhysicsWorld::Install(gameObject().world()).Register(*this); }

void Rigidbody::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : heldVelocity_; }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // A body that joined this frame is made now, so the velocity reaches the next step.
    if (!body_ && physics_) physics_->Sync();
    if (body_) {
        body_->setLinearVelocity(ToBt(v) * LinearFactor(*this));
    } else {
        heldVelocity_ = v;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : heldAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!body_ && physics_) physics_->Sync();
    if (body_) {
        body_->setAngularVelocity(ToBt(w) * AngularFactor(*this));
    } else {
        heldAngularVelocity_ = w;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // A kinematic body is moved by its transform alone, so the force is dropped, not held for
    // later.
    if (isKinematic) return;
    if (!body_ && physics_) physics_->Sync();
    // With mass 2, an impulse of (10, 0, 0) adds (5, 0, 0) to the held velocity; Force and
    // Acceleration need a step to act over and are dropped.
    if (!body_) {
        // No simulation (inactive object): only the instant modes can be kept.
        if (mode == ForceMode::Impulse) heldVelocity_ += force / std::max(mass, 1e-4f);
        if (mode == ForceMode::VelocityChange) heldVelocity_ += force;
        return;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        // Bullet multiplies a force by the inverse mass, so dividing by it first cancels the mass:
        // at mass 2 the inverse is 0.5, and an acceleration of 3 is applied as a force of 6.
        case ForceMode::Acceleration: body_->applyCentralForce(f / body_->getInvMass()); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // setLinearVelocity replaces the velocity, so the change is added to the current one;
            // only the change is masked by the frozen axes.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * LinearFactor(*this));
            break;
    }
}

void Rigidbody::SetFreezeRotation(bool frozen) {
    freezeRotationX = frozen;
    freezeRotationY = frozen;
    freezeRotationZ = frozen;
}

}  // namespace engine
