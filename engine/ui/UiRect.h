#pragma once
// An axis-aligned rectangle: its lower-left corner and its size (y up).
#include <glm/glm.hpp>

namespace engine {

struct UiRect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    // Edges included.
    bool Contains(glm::vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x && p.y <= position.y + size.y;
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
