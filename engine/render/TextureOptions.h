#pragma once
// How a texture is sampled once uploaded.

namespace engine {

struct TextureOptions {
    bool repeat = true;   // false: clamp at the edges
    bool smooth = true;   // false: nearest texel (exact test pictures, crisp signs)
    bool mipmaps = true;
};

}  // namespace engine
