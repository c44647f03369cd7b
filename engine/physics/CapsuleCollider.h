#pragma once
// An upright capsule (along the object's y) around a centre: height is end to end,
// caps included; a height below twice the radius gives a ball.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ALLEY_COMPONENT(CapsuleCollider, Collider)

public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    bool ShapeOutdated() const override {
        return center != builtCenter_ || radius != builtRadius_ || height != builtHeight_;
    }
    glm::vec3 LocalCenter() const override { return center; }

private:
    glm::vec3 builtCenter_{0.0f};
    float builtRadius_ = -1.0f;
    float builtHeight_ = -1.0f;
};

}  // namespace engine
