/*
 * Builds a Bullet sphere from the radius and the object's scale, noting the values it was built
 * from.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>
#include <cmath>

#include "engine/core/Schema.h"

namespace engine {

ALLEY_TYPE(SphereCollider)
void SphereCollider::Describe(Schema<SphereCollider>& s) {
    s.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius, NumberRange::Above(0));
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) {
    builtCenter_ = center;
    builtRadius_ = radius;
    // A sphere has one radius, so the largest axis decides: radius 0.5 at scale (1, 3, 2) gives
    // 1.5.
    const float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::abs(radius) * s);
}

}  // namespace engine
