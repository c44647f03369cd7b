/*
 * Builds a Bullet convex hull from the scaled points, or no shape when there are none.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/physics/BulletMath.h"

namespace engine {

ALLEY_TYPE(MeshCollider)
void MeshCollider::Describe(Schema<MeshCollider>& s) { s.field("points", &MeshCollider::points); }

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) {
    // Noted before the empty check, so ShapeOutdated is false after a build without points as
    // well.
    builtPoints_ = points;
    if (points.empty()) {
        Log::Warning("PHYSICS: MeshCollider on '" + gameObject().name + "' has no points and takes no space");
        return nullptr;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // The scale is baked into the points. Passing false puts off the bounding box, which
    // recalcLocalAabb then works out once for the whole set.
    for (const glm::vec3& p : points) hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    // The points are the surface: no extra skin around them.
    hull->setMargin(0.0f);
    return hull;
}

}  // namespace engine
