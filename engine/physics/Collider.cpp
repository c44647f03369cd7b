/*
 * Ties a collider's life to the simulation: enabling it registers it with the PhysicsWorld of its
 * object's world, and disabling or destroying it unregisters it while physics_ is set. Its world
 * box comes from the current Bullet shape placed at the object's pose.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ALLEY_TYPE(Collider)
void Collider::Describe(Schema<Collider>& s) {
    s.field("isTrigger", &Collider::isTrigger).field("friction", &Collider::friction, NumberRange::AtLeast(0));
}

Collider::~Collider() {
    // Covers a collider destroyed while still registered, so that the world is told before the
    // memory goes.
    if (physics_) physics_->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Install(gameObject().world()).Register(*this); }

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const {
    if (!physics_) return {};
    physics_->Sync();
    const Transform& t = transform();
    const glm::vec3 center = t.TransformPoint(LocalCenter());
    // An enabled collider may have no shape, such as a MeshCollider without points; its box is
    // then the single point at its centre.
    if (!shape_) return {center, center};
    btVector3 lo;
    btVector3 hi;
    shape_->getAabb(ToBt(center, t.rotation()), lo, hi);
    return {ToGlm(lo), ToGlm(hi)};
}

}  // namespace engine
