#pragma once
// A mesh on the CPU: triangles of positions, normals and texture coordinates. Meshes are
// made in code (MeshFactory) and uploaded once; composites are built by appending.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    // Which entry of a draw's PartPalette moves and colours this vertex (jointed figures
    // drawn in one call); ignored by draws without a palette.
    float part = 0.0f;
};

class MeshData {
public:
    std::vector<Vertex> vertices;
    // Three per triangle. Front faces wind clockwise seen from outside when the numbers are
    // read left-handed, as the game's data is; the camera's mirrored view shows them
    // counter-clockwise, OpenGL's default front.
    std::vector<uint32_t> indices;

    bool empty() const { return indices.empty(); }
    size_t triangleCount() const { return indices.size() / 3; }

    // Adds another mesh moved by the matrix (normals follow the inverse transpose).
    void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));

    // The local box around every vertex; a zero box for an empty mesh.
    Bounds ComputeBounds() const;
};

}  // namespace engine
