#pragma once
// The nearest collider a ray met. The pointer is valid until that collider is destroyed.
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
