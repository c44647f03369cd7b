#pragma once
// Paints a sprite's shapes into a picture once, on the CPU, anti-aliased: each pixel's
// coverage comes from its signed distance to the shape's edge. The picture holds
// premultiplied RGBA (colour already times alpha), so filtering never darkens edges.
#include <glm/glm.hpp>

#include "engine/ui/SpriteShapes.h"
#include "engine/render/TextureData.h"

namespace engine {

class SpriteRasterizer {
public:
    // The sprite's area drawn at pixelsPerUnit texels per sprite unit (the picture is
    // size * pixelsPerUnit, rounded, at least 1x1); top row first.
    static TextureData Rasterise(const SpriteShapes& sprite, float pixelsPerUnit);

    // Signed distance from a point in sprite units to the shape's edge, in sprite units:
    // negative inside.
    static float Distance(const SpriteShape& shape, glm::vec2 point);
};

}  // namespace engine
