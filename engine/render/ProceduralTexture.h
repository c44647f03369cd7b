#pragma once
// The game's pictures, generated on the CPU: every surface texture is one of these.
// Noise comes from a seeded hash, so the same settings always give the same picture.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/TextureData.h"

namespace engine {

struct FacadeStyle {
    int width = 256;
    int height = 256;
    glm::vec4 brick{0.55f, 0.27f, 0.20f, 1.0f};
    glm::vec4 mortar{0.72f, 0.68f, 0.62f, 1.0f};
    glm::vec4 window{0.10f, 0.12f, 0.16f, 1.0f};
    glm::vec4 litWindow{0.95f, 0.85f, 0.55f, 1.0f};
    glm::vec4 frame{0.85f, 0.85f, 0.80f, 1.0f};
    int brickRows = 32;         // courses of bricks from top to bottom
    int bricksPerRow = 8;
    int windowColumns = 3;      // 0 = plain brick wall
    int windowRows = 3;         // floors
    float litFraction = 0.3f;   // share of windows that glow
    glm::vec4 door{0.30f, 0.18f, 0.10f, 1.0f};
    int doorColumn = -1;        // the ground floor's window in this column is a door; -1: none
    uint32_t seed = 1;
};

struct RoadStyle {
    int width = 256;            // along the street (u)
    int height = 128;           // across the street (v)
    glm::vec4 asphalt{0.22f, 0.22f, 0.24f, 1.0f};
    glm::vec4 mark{0.92f, 0.92f, 0.85f, 1.0f};
    int lanes = 2;
    int dashes = 4;             // dashes along the texture on each lane divider
    float lineWidth = 0.03f;    // share of the height
    float edgeInset = 0.06f;    // edge lines' distance from the kerbs, share of the height
    uint32_t seed = 7;
};

class ProceduralTexture {
public:
    static TextureData Checker(int width, int height, int cellsX, int cellsY, const glm::vec4& a,
                               const glm::vec4& b);
    // count bands of a then b; vertical bands run top to bottom.
    static TextureData Stripes(int width, int height, int count, const glm::vec4& a, const glm::vec4& b,
                               bool vertical);
    // A brick wall with a grid of framed windows, some lit, and perhaps a street door.
    static TextureData Facade(const FacadeStyle& style);
    // Smooth value noise blending from a to b; cells is the coarse grid size across the width.
    static TextureData Noise(int width, int height, int cells, const glm::vec4& a, const glm::vec4& b,
                             uint32_t seed);
    // Asphalt with dashed lane dividers and solid edge lines; the street runs along u.
    static TextureData Road(const RoadStyle& style);
    // Top row top, bottom row horizon, blended in between.
    static TextureData SkyGradient(int width, int height, const glm::vec4& top, const glm::vec4& horizon);

    // The hash behind the noise: a value in [0, 1] for each lattice point and seed.
    static float Hash(int x, int y, uint32_t seed);
};

}  // namespace engine
