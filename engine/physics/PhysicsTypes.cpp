/*
 * Calls StaticType on Rigidbody, Collider and the four concrete collider classes. A new physics
 * component needs its own line in the function.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    Rigidbody::StaticType();
    Collider::StaticType();
    BoxCollider::StaticType();
    CapsuleCollider::StaticType();
    SphereCollider::StaticType();
    MeshCollider::StaticType();
}

}  // namespace engine
