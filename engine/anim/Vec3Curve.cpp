#include "engine/anim/Vec3Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
struct Point {
    float time;
    glm::vec3 value;
};
}  // namespace

glm::vec3 Vec3Curve::Sample(float t, float length, bool wrap) const {
    const int n = static_cast<int>(keys.size());
    if (n == 0) return glm::vec3(0.0f);
    if (n == 1) return keys[0].value;
    if (!wrap) {
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
    }
    // Segment i runs from key i to key i + 1; on a wrapping curve, times before the first
    // key belong to the last segment shifted back by one length.
    auto upper = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    int i = static_cast<int>(upper - keys.begin()) - 1;
    if (i < 0) {
        i = n - 1;
        t += length;
    }
    // Key index j of the endless wrapped sequence, or nothing past the ends of a held one.
    auto at = [&](int j, Point& p) {
        if (!wrap && (j < 0 || j >= n)) return false;
        const int cycle = static_cast<int>(std::floor(static_cast<float>(j) / static_cast<float>(n)));
        const Key& k = keys[j - cycle * n];
        p = {k.time + static_cast<float>(cycle) * length, k.value};
        return true;
    };
    Point p1{}, p2{};
    at(i, p1);
    at(i + 1, p2);
    const float h = p2.time - p1.time;
    const float u = h > 0.0f ? std::clamp((t - p1.time) / h, 0.0f, 1.0f) : 0.0f;
    if (!smooth) return glm::mix(p1.value, p2.value, u);

    Point p0{}, p3{};
    const glm::vec3 m1 = at(i - 1, p0) ? (p2.value - p0.value) / (p2.time - p0.time) : glm::vec3(0.0f);
    const glm::vec3 m2 = at(i + 2, p3) ? (p3.value - p1.value) / (p3.time - p1.time) : glm::vec3(0.0f);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p1.value + (u3 - 2 * u2 + u) * h * m1 + (-2 * u3 + 3 * u2) * p2.value +
           (u3 - u2) * h * m2;
}

}  // namespace engine
