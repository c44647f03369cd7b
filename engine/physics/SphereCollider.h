/*
 * Keeps the centre and radius of the last built shape beside the editable ones, so that comparing
 * them shows when the shape must be made again.
 */
#pragma once
// A ball around a centre, in the object's space.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ALLEY_COMPONENT(SphereCollider, Collider)

public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    bool ShapeOutdated() const override { return center != builtCenter_ || radius != builtRadius_; }
    glm::vec3 LocalCenter() const override { return center; }

private:
    glm::vec3 builtCenter_{0.0f};
    // No match for the default radius, so a new collider counts as outdated before its first
    // CreateShape.
    float builtRadius_ = -1.0f;
};

}  // namespace engine
