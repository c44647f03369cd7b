/*
 * Paints surface pictures pixel by pixel: checks, stripes, brick facades, tiling noise, roads and
 * sky gradients. Counts of cells, bands, bricks, lanes and dashes below one are raised to one
 * before they are used. Hash supplies the variation: it shades bricks, lights windows, speckles
 * asphalt and feeds ValueNoise, which Noise sums over three octaves. Nothing is kept between
 * calls, so a result depends on the arguments alone.
 */
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Eases t in [0, 1] with zero slope at both ends, so neighbouring noise cells join without a
// crease; 0.25 gives 0.0625 * 2.5 = 0.156.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// C++ remainders take the sign of the dividend, so the period is added before the second
// remainder: with period 4, -1 becomes 3 and 4 becomes 0. The period must be positive.
int Wrap(int v, int period) { return ((v % period) + period) % period; }

// Value noise that tiles with the given period, so textures repeat without seams.
float ValueNoise(float x, float y, int period, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0));
    const float fy = Smooth(y - static_cast<float>(y0));
    // The corners are wrapped, not the point itself, so the last cell blends back towards the
    // first: with period 4, x = 3.5 mixes columns 3 and 0.
    auto at = [&](int ix, int iy) { return ProceduralTexture::Hash(Wrap(ix, period), Wrap(iy, period), seed); };
    const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), fx);
    const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return glm::mix(top, bottom, fy);
}

}  // namespace

float ProceduralTexture::Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // A float holds 24-bit integers exactly, so the low 24 bits map onto [0, 1], with 1 itself
    // included.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

TextureData ProceduralTexture::Checker(int width, int height, int cellsX, int cellsY, const glm::vec4& a,
                                       const glm::vec4& b) {
    TextureData t(width, height);
    cellsX = std::max(cellsX, 1);
    cellsY = std::max(cellsY, 1);
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            // Multiplying before dividing spreads a remainder over the cells: 10 pixels in 3 cells
            // give widths of 4, 3 and 3.
            const int cx = x * cellsX / t.width;
            const int cy = y * cellsY / t.height;
            t.SetPixel(x, y, (cx + cy) % 2 == 0 ? a : b);
        }
    }
    return t;
}

TextureData ProceduralTexture::Stripes(int width, int height, int count, const glm::vec4& a, const glm::vec4& b,
                                       bool vertical) {
    TextureData t(width, height);
    count = std::max(count, 1);
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            // count is the number of a-and-b pairs, hence the factor 2: width 8 and count 2 give
            // four bands, each two pixels wide.
            const int band = vertical ? x * 2 * count / t.width : y * 2 * count / t.height;
            t.SetPixel(x, y, band % 2 == 0 ? a : b);
        }
    }
    return t;
}

TextureData ProceduralTexture::Facade(const FacadeStyle& s) {
    TextureData t(s.width, s.height);
    if (t.empty()) return t;
    const int rows = std::max(s.brickRows, 1);
    const int perRow = std::max(s.bricksPerRow, 1);
    const float courseHeight = static_cast<float>(t.height) / static_cast<float>(rows);
    const float brickWidth = static_cast<float>(t.width) / static_cast<float>(perRow);
    // At the defaults a course is 256 / 32 = 8 pixels high and mortar is 1.2, so the first two
    // pixel rows of a course are mortar. The minimum of one pixel keeps joints visible in small
    // pictures.
    const float mortar = std::max(1.0f, courseHeight * 0.15f);
    for (int y = 0; y < t.height; ++y) {
        const int course = static_cast<int>(static_cast<float>(y) / courseHeight);
        const float inCourse = static_cast<float>(y) - static_cast<float>(course) * courseHeight;
        // Every other course is offset by half a brick, as bricks are laid.
        const float offset = (course % 2) * brickWidth * 0.5f;
        for (int x = 0; x < t.width; ++x) {
            // Wrapping at the width joins the brick cut by the right edge to its other half at the
            // left: with 32-pixel bricks in 256 pixels, a shifted course gives brick 0 to both x =
            // 240 to 255 and x = 0 to 15, so the shades match.
            const float bx = std::fmod(static_cast<float>(x) + offset, static_cast<float>(t.width));
            const int brick = static_cast<int>(bx / brickWidth);
            const float inBrick = bx - static_cast<float>(brick) * brickWidth;
            if (inCourse < mortar || inBrick < mortar) {
                t.SetPixel(x, y, s.mortar);
            } else {
                const float shade = 0.85f + 0.3f * Hash(brick, course, s.seed);
                t.SetPixel(x, y, glm::vec4(glm::vec3(s.brick) * shade, s.brick.a));
            }
        }
    }
    if (s.windowColumns <= 0 || s.windowRows <= 0) return t;
    const float cellW = static_cast<float>(t.width) / static_cast<float>(s.windowColumns);
    const float cellH = static_cast<float>(t.height) / static_cast<float>(s.windowRows);
    const float frame = std::max(1.0f, cellW * 0.04f);
    for (int row = 0; row < s.windowRows; ++row) {
        for (int col = 0; col < s.windowColumns; ++col) {
            if (row == s.windowRows - 1 && col == s.doorColumn) continue;
            // The shifted seed keeps lit windows from following the brick shades, which hash the
            // same small coordinates.
            const bool lit = Hash(col, row, s.seed + 101u) < s.litFraction;
            const float x0 = (static_cast<float>(col) + 0.25f) * cellW;
            const float x1 = (static_cast<float>(col) + 0.75f) * cellW;
            const float y0 = (static_cast<float>(row) + 0.2f) * cellH;
            const float y1 = (static_cast<float>(row) + 0.8f) * cellH;
            for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
                for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                    const float fx = static_cast<float>(x);
                    const float fy = static_cast<float>(y);
                    // A border plus a centre bar: with cells 100 pixels wide the frame is 4, the
                    // first window runs from 25 to 75 and its bar covers 49 to 51.
                    const bool onFrame = fx < x0 + frame || fx >= x1 - frame || fy < y0 + frame || fy >= y1 - frame ||
                                         std::fabs(fx - (x0 + x1) * 0.5f) < frame * 0.5f;
                    t.SetPixel(x, y, onFrame ? s.frame : (lit ? s.litWindow : s.window));
                }
            }
        }
    }
    if (s.doorColumn < 0 || s.doorColumn >= s.windowColumns) return t;
    // The door stands on the bottom edge of the picture, which is the foot of the wall.
    const float x0 = (static_cast<float>(s.doorColumn) + 0.3f) * cellW;
    const float x1 = (static_cast<float>(s.doorColumn) + 0.7f) * cellW;
    const float y0 = (static_cast<float>(s.windowRows - 1) + 0.15f) * cellH;
    // Runs to the last row of the picture, so the door has a frame at its sides and top but none
    // at its foot.
    for (int y = static_cast<int>(y0); y < t.height; ++y) {
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            const float fx = static_cast<float>(x);
            const bool onFrame = fx < x0 + frame * 1.5f || fx >= x1 - frame * 1.5f || static_cast<float>(y) < y0 + frame * 1.5f;
            t.SetPixel(x, y, onFrame ? s.frame : s.door);
        }
    }
    return t;
}

TextureData ProceduralTexture::Noise(int width, int height, int cells, const glm::vec4& a, const glm::vec4& b,
                                     uint32_t seed) {
    TextureData t(width, height);
    if (t.empty()) return t;
    cells = std::max(cells, 1);
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(t.width);
            const float v = static_cast<float>(y) / static_cast<float>(t.height);
            float value = 0.0f;
            float amplitude = 0.5f;
            int period = cells;
            for (int octave = 0; octave < 3; ++octave) {
                // Each octave samples a grid twice as fine as the one before, with its own seed.
                // Because u * period spans exactly one period across the picture, every octave
                // tiles and so does their sum.
                value += amplitude * ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period), period,
                                                seed + static_cast<uint32_t>(octave));
                amplitude *= 0.5f;
                period *= 2;
            }
            // The amplitudes add up to 0.5 + 0.25 + 0.125 = 0.875, so dividing by that brings the
            // value back to [0, 1].
            t.SetPixel(x, y, glm::mix(a, b, value / 0.875f));
        }
    }
    return t;
}

TextureData ProceduralTexture::Road(const RoadStyle& s) {
    TextureData t(s.width, s.height);
    if (t.empty()) return t;
    const int lanes = std::max(s.lanes, 1);
    const int dashes = std::max(s.dashes, 1);
    const float line = std::max(1.0f, s.lineWidth * static_cast<float>(t.height));
    const float inset = s.edgeInset * static_cast<float>(t.height);
    const float dashLength = static_cast<float>(t.width) / static_cast<float>(dashes);
    for (int y = 0; y < t.height; ++y) {
        // Measured at the pixel's centre: at the defaults a line is 3.84 thick around 7.68, which
        // takes in rows 6 to 9 for the upper edge line.
        const float fy = static_cast<float>(y) + 0.5f;
        const bool edge = std::fabs(fy - inset) < line * 0.5f ||
                          std::fabs(fy - (static_cast<float>(t.height) - inset)) < line * 0.5f;
        bool divider = false;
        for (int lane = 1; lane < lanes; ++lane) {
            // Dividers split the space between the edge lines evenly; with two lanes and a height
            // of 128 the only one is at 64.
            const float at = inset + (static_cast<float>(t.height) - 2.0f * inset) * static_cast<float>(lane) /
                                         static_cast<float>(lanes);
            divider = divider || std::fabs(fy - at) < line * 0.5f;
        }
        for (int x = 0; x < t.width; ++x) {
            const bool dashOn = std::fmod(static_cast<float>(x), dashLength) < dashLength * 0.5f;
            if (edge || (divider && dashOn)) {
                t.SetPixel(x, y, s.mark);
            } else {
                const float grit = 0.9f + 0.2f * Hash(x, y, s.seed);
                t.SetPixel(x, y, glm::vec4(glm::vec3(s.asphalt) * grit, s.asphalt.a));
            }
        }
    }
    return t;
}

TextureData ProceduralTexture::SkyGradient(int width, int height, const glm::vec4& top, const glm::vec4& horizon) {
    TextureData t(width, height);
    for (int y = 0; y < t.height; ++y) {
        // Dividing by height - 1 makes the last row exactly horizon; a single row has no span to
        // divide by and takes top.
        const float f = t.height > 1 ? static_cast<float>(y) / static_cast<float>(t.height - 1) : 0.0f;
        const glm::vec4 c = glm::mix(top, horizon, f);
        for (int x = 0; x < t.width; ++x) t.SetPixel(x, y, c);
    }
    return t;
}

}  // namespace engine
