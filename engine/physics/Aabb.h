#pragma once
// An axis-aligned box in world space: what a collider covers.
#include <glm/glm.hpp>

namespace engine {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
};

}  // namespace engine
