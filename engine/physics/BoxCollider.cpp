#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "engine/core/Schema.h"
#include "engine/physics/BulletMath.h"

namespace engine {

ALLEY_TYPE(BoxCollider)
void BoxCollider::Describe(Schema<BoxCollider>& s) {
    s.field("center", &BoxCollider::center).field("size", &BoxCollider::size, NumberRange::Above(0));
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) {
    builtCenter_ = center;
    builtSize_ = size;
    const glm::vec3 half = glm::abs(size * scale) * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    box->setMargin(std::min({box->getMargin(), half.x, half.y, half.z}));
    return box;
}

}  // namespace engine
