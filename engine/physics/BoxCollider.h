#pragma once
// A box of the given size around a centre, in the object's space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ALLEY_COMPONENT(BoxCollider, Collider)

public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    bool ShapeOutdated() const override { return center != builtCenter_ || size != builtSize_; }
    glm::vec3 LocalCenter() const override { return center; }

private:
    glm::vec3 builtCenter_{0.0f};
    glm::vec3 builtSize_{0.0f};
};

}  // namespace engine
