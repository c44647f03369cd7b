#include "engine/core/Bounds.h"

#include <cmath>

namespace engine {

void Bounds::Encapsulate(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // Arvo's method: the new half-size is the absolute matrix applied to the old one.
    const glm::vec3 c = glm::vec3(matrix * glm::vec4(center(), 1.0f));
    const glm::vec3 e = extents();
    glm::vec3 half(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            half[row] += std::fabs(matrix[col][row]) * e[col];
        }
    }
    return Bounds{c - half, c + half};
}

}  // namespace engine
