/*
 * Builds a Bullet capsule from the fields and the scale, and notes the fields used so that
 * ShapeOutdated can tell when they change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

#include "engine/core/Schema.h"

namespace engine {

ALLEY_TYPE(CapsuleCollider)
void CapsuleCollider::Describe(Schema<CapsuleCollider>& s) {
    s.field("center", &CapsuleCollider::center).field("radius", &CapsuleCollider::radius, NumberRange::Above(0)).field("height", &CapsuleCollider::height, NumberRange::AtLeast(0));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) {
    builtCenter_ = center;
    builtRadius_ = radius;
    builtHeight_ = height;
    // A Bullet capsule is round, so the larger of the x and z scales sets its radius. Radius 0.5,
    // height 2 and scale (1, 1, 3) give r = 1.5 and a straight part of max(0, 2 - 3) = 0: a ball.
    const float r = std::abs(radius) * std::max(scale.x, scale.z);
    const float h = std::abs(height) * scale.y;
    // Bullet's height is the straight part between the cap centres.
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
}

}  // namespace engine
