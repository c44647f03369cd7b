#pragma once
// Handles to GPU resources the renderer owns. A handle to a destroyed resource is stale,
// never dangling: a stale mesh draws nothing and a stale texture leaves the colour alone.
#include <cstdint>

namespace engine {

struct MeshHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no mesh

    bool valid() const { return generation != 0; }
    bool operator==(const MeshHandle&) const = default;
};

struct TextureHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no texture

    bool valid() const { return generation != 0; }
    bool operator==(const TextureHandle&) const = default;
};

}  // namespace engine
