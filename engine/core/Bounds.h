#pragma once
// An axis-aligned box in some space: meshes carry one in local space, the renderer and
// the visibility test move it into world space; colliders report theirs in world space.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }

    // Grows the box to include the point.
    void Encapsulate(const glm::vec3& point);
    // The world box around this box moved by the matrix (rotation widens it).
    Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace engine
