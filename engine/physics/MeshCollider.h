#pragma once
// The convex hull of a set of points in the object's space. Hollow (concave) meshes
// are not simulated: the hull of their points stands in for them.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
    ALLEY_COMPONENT(MeshCollider, Collider)

public:
    std::vector<glm::vec3> points;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    bool ShapeOutdated() const override { return points != builtPoints_; }

private:
    std::vector<glm::vec3> builtPoints_;
};

}  // namespace engine
