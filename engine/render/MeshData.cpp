/*
 * Joins meshes into one vertex and index list, and measures the box around the result. Append
 * moves positions and normals by a matrix and shifts the added indices past the vertices already
 * there.
 */
#include "engine/render/MeshData.h"

namespace engine {

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // Under uneven scale normals need the inverse transpose to stay perpendicular: a scale of (2,
    // 1, 1) halves their x before they are normalised again.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; swap two corners to keep it.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex moved = v;
        moved.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        const float length = glm::length(n);
        moved.normal = length > 0.0f ? n / length : v.normal;
        vertices.push_back(moved);
    }
    indices.reserve(indices.size() + other.indices.size());
    // Stops at the last full triple, so one or two leftover indices are dropped.
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) return Bounds{};
    Bounds b{vertices.front().position, vertices.front().position};
    for (const Vertex& v : vertices) b.Encapsulate(v.position);
    return b;
}

}  // namespace engine
