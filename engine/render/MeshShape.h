#pragma once
// Which primitive a MeshRenderer draws and its size: the key under which meshes are made
// once and shared, and the source of the local box the visibility test uses (no GPU).
#include <array>
#include <cstddef>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/render/MeshData.h"

namespace engine {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Quad };

inline constexpr auto EnumEntries(MeshKind) {
    return std::array{std::pair{"Box", MeshKind::Box},           std::pair{"Sphere", MeshKind::Sphere},
                      std::pair{"Capsule", MeshKind::Capsule},   std::pair{"Cylinder", MeshKind::Cylinder},
                      std::pair{"Plane", MeshKind::Plane},       std::pair{"Quad", MeshKind::Quad}};
}

struct MeshShape {
    MeshKind kind = MeshKind::Box;
    glm::vec3 size{1.0f};  // Box: full size; Plane: x by z; Quad: x by y
    float radius = 0.5f;   // Sphere, Capsule, Cylinder
    float height = 2.0f;   // Capsule (full length), Cylinder

    // The same shape with the settings its kind ignores reset, so equal meshes share a key.
    MeshShape Normalised() const;
    MeshData Build() const;
    Bounds LocalBounds() const;

    bool operator==(const MeshShape&) const = default;
    struct Hash {
        size_t operator()(const MeshShape& s) const;
    };
};

}  // namespace engine
