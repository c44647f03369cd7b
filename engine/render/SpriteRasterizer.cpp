/*
 * Paints a sprite's shapes in list order into a float buffer and converts that to bytes at the
 * end. For each pixel centre, Distance moves the point into the shape's own space, picks the
 * distance function for its kind and scales the result back. Rasterise turns that distance into
 * fill and stroke coverage. Order matters: a later shape covers earlier ones, and a cut shape
 * erases only what was painted before it.
 */
#include "engine/render/SpriteRasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Adding radius back moves the corner to the centre of its rounding circle. With half (4, 2),
// radius 1 and p (5, 0), q is (2, -1), so the result is 2 + 0 - 1 = 1, one unit outside.
float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Close to the true distance near the edge, which is all anti-aliasing needs.
float Ellipse(glm::vec2 p, glm::vec2 radii) {
    if (radii.x == radii.y) return glm::length(p) - radii.x;
    const float k0 = glm::length(p / radii);
    const float k1 = glm::length(p / (radii * radii));
    // k1 is zero at the centre, where the division below would be 0 / 0; the nearest edge there
    // lies along the shorter radius.
    if (k1 <= 0.0f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

float SegmentDistanceSquared(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 e = b - a;
    const glm::vec2 w = p - a;
    const float ee = glm::dot(e, e);
    // Clamping keeps the nearest point between a and b. Two equal points have no direction to
    // divide by, so the distance to a is used.
    const glm::vec2 d = w - e * (ee > 0.0f ? std::clamp(glm::dot(w, e) / ee, 0.0f, 1.0f) : 0.0f);
    return glm::dot(d, d);
}

// Even-odd inside test folded into the edge walk.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Needs at least one point, since v[0] is read at once. j starts at the last point, so the
    // closing edge is walked too.
    const size_t n = v.size();
    float best = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        best = std::min(best, SegmentDistanceSquared(p, v[i], v[j]));
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const bool a = p.y >= v[i].y;
        const bool b = p.y < v[j].y;
        const bool c = e.x * w.y > e.y * w.x;
        // Flips for an edge that spans p's height and passes it on one side, whether the edge runs
        // up or down. Pairing >= with < counts a corner exactly at p's height once.
        if ((a && b && c) || (!a && !b && !c)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

// Unlike Polygon, the last point is not joined to the first. Ends and joints come out round, and a
// single point gives a disc.
float Polyline(glm::vec2 p, const std::vector<glm::vec2>& v, float width) {
    float best = glm::dot(p - v[0], p - v[0]);
    for (size_t i = 1; i < v.size(); ++i) best = std::min(best, SegmentDistanceSquared(p, v[i - 1], v[i]));
    return std::sqrt(best) - width * 0.5f;
}

void Over(glm::vec4& dst, const glm::vec4& colour, float coverage) {
    const float a = colour.a * coverage;
    if (a <= 0.0f) return;
    dst = glm::vec4(glm::vec3(colour) * a, a) + dst * (1.0f - a);
}

}  // namespace

float SpriteRasterizer::Distance(const SpriteShape& s, glm::vec2 point) {
    const glm::vec2 p(s.toShape * glm::vec3(point, 1.0f));
    float d = 0.0f;
    switch (s.kind) {
        case SpriteShape::Kind::Rect:
            d = RoundedBox(p - s.centre, s.half, s.cornerRadius);
            break;
        case SpriteShape::Kind::Circle:
            d = Ellipse(p - s.centre, s.half);
            break;
        case SpriteShape::Kind::Ring: {
            const float r = glm::length(p - s.centre);
            // Inside means within the outer circle and beyond the inner one. With radii 5 and 3, r
            // = 4 gives -1, while r = 2 gives 1, in the hole.
            d = std::max(r - s.half.x, s.innerRadius - r);
            break;
        }
        case SpriteShape::Kind::Polygon:
            d = Polygon(p, s.points);
            break;
        case SpriteShape::Kind::Line:
            d = Polyline(p, s.points, s.lineWidth);
            break;
    }
    return d * s.scale;
}

TextureData SpriteRasterizer::Rasterise(const SpriteShapes& sprite, float pixelsPerUnit) {
    const int width =
        std::clamp(static_cast<int>(std::lround(sprite.size.x * pixelsPerUnit)), 1, TextureData::kMaxSide);
    const int height =
        std::clamp(static_cast<int>(std::lround(sprite.size.y * pixelsPerUnit)), 1, TextureData::kMaxSide);
    std::vector<glm::vec4> paint(static_cast<size_t>(width) * static_cast<size_t>(height), glm::vec4(0.0f));
    for (const SpriteShape& s : sprite.shapes) {
        // Only the pixels the shape's box touches, one pixel more for the soft edge.
        const int x0 = std::max(0, static_cast<int>(std::floor(s.boundsMin.x * pixelsPerUnit)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(s.boundsMin.y * pixelsPerUnit)) - 1);
        const int x1 = std::min(width, static_cast<int>(std::ceil(s.boundsMax.x * pixelsPerUnit)) + 1);
        const int y1 = std::min(height, static_cast<int>(std::ceil(s.boundsMax.y * pixelsPerUnit)) + 1);
        const float span = std::max(s.boundsMax.y - s.boundsMin.y, 1e-6f);
        const float halfStroke = 0.5f * s.strokeWidth * pixelsPerUnit;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::vec2 p((static_cast<float>(x) + 0.5f) / pixelsPerUnit,
                                  (static_cast<float>(y) + 0.5f) / pixelsPerUnit);
                const float d = Distance(s, p) * pixelsPerUnit;
                const float fill = s.hasFill ? std::clamp(0.5f - d, 0.0f, 1.0f) : 0.0f;
                // The stroke straddles the edge: 4 pixels wide, it is solid at d = 1 and gone at d
                // = 2.5. Fill and stroke both fade over one pixel, with half coverage right on
                // their border.
                const float stroke = s.hasStroke ? std::clamp(0.5f - (std::fabs(d) - halfStroke), 0.0f, 1.0f) : 0.0f;
                // Sprite y runs up but rows are stored top first, so in a picture 4 high y = 0
                // lands in row 3.
                glm::vec4& dst =
                    paint[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                if (s.cut) {
                    // Scaling all four channels keeps the colour premultiplied.
                    dst *= 1.0f - std::max(fill, stroke);
                    continue;
                }
                if (fill > 0.0f) {
                    const float t = std::clamp((p.y - s.boundsMin.y) / span, 0.0f, 1.0f);
                    Over(dst, s.hasGradient ? glm::mix(s.fill, s.fillTop, t) : s.fill, fill);
                }
                if (stroke > 0.0f) Over(dst, s.stroke, stroke);
            }
        }
    }
    // The clamps above keep both sides within what this constructor accepts, so pixels has room
    // for the whole of paint.
    TextureData out(width, height, glm::vec4(0.0f));
    for (size_t i = 0; i < paint.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            out.pixels[i * 4 + static_cast<size_t>(c)] =
                static_cast<uint8_t>(std::clamp(paint[i][c], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return out;
}

}  // namespace engine
