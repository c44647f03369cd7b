#pragma once
#include <glm/glm.hpp>

namespace engine {

// A corner of a UI triangle: local position (canvas units, pivot at the origin) and the
// texture coordinate over the element's whole rectangle (0,0 bottom-left, 1,1 top-right).
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
};

}  // namespace engine
