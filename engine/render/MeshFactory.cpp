#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// origin is the face's bottom-left corner seen from outside; u runs to the viewer's right
// and v up, so cross(u, v) points inwards in a right-handed reading.
void AddQuad(MeshData& mesh, const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v,
             const glm::vec3& normal) {
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({origin, normal, {0.0f, 0.0f}});
    mesh.vertices.push_back({origin + u, normal, {1.0f, 0.0f}});
    mesh.vertices.push_back({origin + u + v, normal, {1.0f, 1.0f}});
    mesh.vertices.push_back({origin + v, normal, {0.0f, 1.0f}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Rings of a surface of revolution about y: for each ring its height and radius, plus
// the normal's vertical part and its outward part. Neighbouring rings are stitched.
struct Ring {
    float y;
    float radius;
    float normalY;
    float normalOut;
    float v;
};

void AddRevolution(MeshData& mesh, const Ring* rings, int ringCount, int slices) {
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (int r = 0; r < ringCount; ++r) {
        for (int s = 0; s <= slices; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(slices);
            const float angle = u * glm::two_pi<float>();
            // Going round towards −x keeps u running to the viewer's right.
            const float cx = -std::sin(angle);
            const float cz = std::cos(angle);
            Vertex v;
            v.position = {cx * rings[r].radius, rings[r].y, cz * rings[r].radius};
            v.normal = glm::normalize(glm::vec3(cx * rings[r].normalOut, rings[r].normalY, cz * rings[r].normalOut));
            v.uv = {u, rings[r].v};
            mesh.vertices.push_back(v);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(slices + 1);
    for (int r = 0; r + 1 < ringCount; ++r) {
        for (int s = 0; s < slices; ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            const uint32_t b = a + stride;
            // Ring r is below ring r + 1. Next to a pole half of each quad has no area:
            // only the other half is kept.
            if (rings[r].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, a + 1, b + 1});
            if (rings[r + 1].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, b + 1, b});
        }
    }
}

void AddDisc(MeshData& mesh, float y, float radius, int slices, bool facingUp) {
    const uint32_t centre = static_cast<uint32_t>(mesh.vertices.size());
    const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (int s = 0; s <= slices; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(slices) * glm::two_pi<float>();
        const float cx = -std::sin(angle);
        const float cz = std::cos(angle);
        mesh.vertices.push_back({{cx * radius, y, cz * radius}, normal, {0.5f + 0.5f * cx, 0.5f + 0.5f * cz}});
    }
    for (int s = 0; s < slices; ++s) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(s);
        if (facingUp) {
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        }
    }
}

}  // namespace

MeshData MeshFactory::Box(const glm::vec3& size) {
    MeshData mesh;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 x(size.x, 0.0f, 0.0f);
    const glm::vec3 y(0.0f, size.y, 0.0f);
    const glm::vec3 z(0.0f, 0.0f, size.z);
    AddQuad(mesh, {h.x, -h.y, h.z}, -x, y, {0, 0, 1});
    AddQuad(mesh, {-h.x, -h.y, -h.z}, x, y, {0, 0, -1});
    AddQuad(mesh, {h.x, -h.y, -h.z}, z, y, {1, 0, 0});
    AddQuad(mesh, {-h.x, -h.y, h.z}, -z, y, {-1, 0, 0});
    AddQuad(mesh, {-h.x, h.y, -h.z}, x, z, {0, 1, 0});
    AddQuad(mesh, {-h.x, -h.y, h.z}, x, -z, {0, -1, 0});
    return mesh;
}

MeshData MeshFactory::Plane(const glm::vec2& size) {
    MeshData mesh;
    AddQuad(mesh, {-size.x * 0.5f, 0.0f, -size.y * 0.5f}, {size.x, 0.0f, 0.0f}, {0.0f, 0.0f, size.y}, {0, 1, 0});
    return mesh;
}

MeshData MeshFactory::Quad(const glm::vec2& size) {
    MeshData mesh;
    AddQuad(mesh, {size.x * 0.5f, -size.y * 0.5f, 0.0f}, {-size.x, 0.0f, 0.0f}, {0.0f, size.y, 0.0f}, {0, 0, 1});
    return mesh;
}

MeshData MeshFactory::Sphere(float radius, int slices, int stacks) {
    return Capsule(radius, 2.0f * radius, slices, std::max(stacks / 2, 2));
}

MeshData MeshFactory::Cylinder(float radius, float height, int slices) {
    slices = std::max(slices, 3);
    MeshData mesh;
    const float h = height * 0.5f;
    const Ring rings[] = {{-h, radius, 0.0f, 1.0f, 0.0f}, {h, radius, 0.0f, 1.0f, 1.0f}};
    AddRevolution(mesh, rings, 2, slices);
    AddDisc(mesh, h, radius, slices, true);
    AddDisc(mesh, -h, radius, slices, false);
    return mesh;
}

MeshData MeshFactory::Capsule(float radius, float height, int slices, int capStacks) {
    slices = std::max(slices, 3);
    capStacks = std::max(capStacks, 2);
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2.0f * (half + radius);
    std::vector<Ring> rings;
    rings.reserve(static_cast<size_t>(2 * capStacks + 2));
    // Bottom cap from the pole up to the equator, then the top cap from equator to pole;
    // the straight part is the gap between the two equators.
    for (int i = 0; i <= capStacks; ++i) {
        const float a = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(capStacks);
        const float y = -half + radius * std::sin(a);
        rings.push_back({y, radius * std::cos(a), std::sin(a), std::cos(a), 0.0f});
    }
    // A sphere has no straight part: its two equators would coincide.
    for (int i = half > 0.0f ? 0 : 1; i <= capStacks; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(capStacks);
        const float y = half + radius * std::sin(a);
        rings.push_back({y, radius * std::cos(a), std::sin(a), std::cos(a), 0.0f});
    }
    for (Ring& r : rings) r.v = total > 0.0f ? (r.y + half + radius) / total : 0.0f;
    MeshData mesh;
    AddRevolution(mesh, rings.data(), static_cast<int>(rings.size()), slices);
    return mesh;
}

}  // namespace engine
