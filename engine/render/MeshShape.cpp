/*
 * Makes a primitive's settings into a cache key, a mesh and a local box. Normalised must come
 * before hashing or comparing, since it clears what the kind ignores and makes the numbers
 * comparable. Build and LocalBounds follow the same size rules, so the box can be had without
 * making the mesh.
 */
#include "engine/render/MeshShape.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/render/MeshFactory.h"

namespace engine {
namespace {
constexpr int kRoundSides = 16;
}  // namespace

MeshShape MeshShape::Normalised() const {
    // Non-finite sizes would never compare equal to themselves and defeat the cache.
    auto clean = [](float v) { return std::isfinite(v) ? v + 0.0f : 0.0f; };
    // Ignored fields become zero, so two spheres of equal radius but different heights share one
    // key. Adding 0.0f in clean turns -0 into +0: the two compare equal, but their bits would hash
    // differently.
    MeshShape s{kind, glm::vec3(0.0f), 0.0f, 0.0f};
    switch (kind) {
        case MeshKind::Box: s.size = {clean(size.x), clean(size.y), clean(size.z)}; break;
        case MeshKind::Plane: s.size = {clean(size.x), 0.0f, clean(size.z)}; break;
        case MeshKind::Quad: s.size = {clean(size.x), clean(size.y), 0.0f}; break;
        case MeshKind::Sphere: s.radius = clean(radius); break;
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
            s.radius = clean(radius);
            s.height = clean(height);
            break;
    }
    return s;
}

MeshData MeshShape::Build() const {
    switch (kind) {
        case MeshKind::Box: return MeshFactory::Box(size);
        case MeshKind::Plane: return MeshFactory::Plane({size.x, size.z});
        case MeshKind::Quad: return MeshFactory::Quad({size.x, size.y});
        // Sixteen sides: round enough for posts, bins and wheels seen across a street, and
        // a third fewer triangles than the factory's default.
        case MeshKind::Sphere: return MeshFactory::Sphere(radius, kRoundSides, kRoundSides * 2 / 3);
        // Four stacks per cap, a quarter of the sixteen sides.
        case MeshKind::Capsule: return MeshFactory::Capsule(radius, height, kRoundSides, kRoundSides / 4);
        case MeshKind::Cylinder: return MeshFactory::Cylinder(radius, height, kRoundSides);
    }
    return MeshData{};
}

Bounds MeshShape::LocalBounds() const {
    switch (kind) {
        case MeshKind::Box: return {-size * 0.5f, size * 0.5f};
        case MeshKind::Plane: return {{-size.x * 0.5f, 0.0f, -size.z * 0.5f}, {size.x * 0.5f, 0.0f, size.z * 0.5f}};
        case MeshKind::Quad: return {{-size.x * 0.5f, -size.y * 0.5f, 0.0f}, {size.x * 0.5f, size.y * 0.5f, 0.0f}};
        case MeshKind::Sphere: return {glm::vec3(-radius), glm::vec3(radius)};
        case MeshKind::Capsule: {
            // The factory never makes a capsule shorter than its diameter, and the box follows:
            // radius 0.5 with height 0.6 gives a half height of 0.5, not 0.3.
            const float half = std::max(height * 0.5f, radius);
            return {{-radius, -half, -radius}, {radius, half, radius}};
        }
        case MeshKind::Cylinder: return {{-radius, -height * 0.5f, -radius}, {radius, height * 0.5f, radius}};
    }
    return Bounds{};
}

size_t MeshShape::Hash::operator()(const MeshShape& s) const {
    uint64_t h = static_cast<uint64_t>(s.kind) + 0x9E3779B97F4A7C15ull;
    for (float v : {s.size.x, s.size.y, s.size.z, s.radius, s.height}) {
        // Mixes in the exact bits of each number, with the shifts making the order of the fields
        // count.
        h ^= std::bit_cast<uint32_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return static_cast<size_t>(h);
}

}  // namespace engine
