#pragma once
// Keys of a three-component value over a clip's time: joint angles (Euler degrees),
// the pelvis offset and the root-motion position. Linear or smooth (Catmull-Rom through
// the keys, easing to rest at the ends of a clip that does not loop).
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Vec3Curve {
public:
    struct Key {
        float time = 0.0f;
        glm::vec3 value{0.0f};
    };

    // Keys in strictly increasing time.
    std::vector<Key> keys;
    bool smooth = true;

    bool empty() const { return keys.empty(); }
    // The value at time t of a clip of this length. With wrap the curve runs on from its
    // last key back to its first (looping clips); without, it holds its end values.
    glm::vec3 Sample(float t, float length, bool wrap) const;
};

}  // namespace engine
