#pragma once
// The six planes of a camera's view volume, for "is it on screen" questions. Pure math:
// it gives the same answer with or without a window, so game code can rely on it.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"

namespace engine {

class Frustum {
public:
    Frustum() = default;
    // From a projection * view matrix (OpenGL clip conventions).
    explicit Frustum(const glm::mat4& viewProjection);

    // True when some part of the box may be inside (conservative near the corners).
    bool Intersects(const Bounds& worldBounds) const;
    bool Intersects(const glm::vec3& centre, float radius) const;
    bool Contains(const glm::vec3& point) const;

private:
    // a·x + b·y + c·z + d >= 0 inside; normalised.
    std::array<glm::vec4, 6> planes_{};
};

}  // namespace engine
