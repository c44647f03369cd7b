#pragma once
// A UI sprite's shapes read from its content file, ready to rasterise: groups flattened
// into their shapes with the group transforms composed, stars and arrows turned into
// polygons. The file format is described at the top of SpriteShapes.cpp.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/TypeInfo.h"

namespace engine {

class UiSprite;

struct SpriteShape {
    enum class Kind { Rect, Circle, Ring, Polygon, Line };

    Kind kind = Kind::Rect;
    // Rect: centre and half size. Circle: centre and radii. Ring: centre, outer and inner radius in x and y.
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
    float cornerRadius = 0.0f;
    float innerRadius = 0.0f;
    // Polygon corners, or the points a line runs through.
    std::vector<glm::vec2> points;
    float lineWidth = 0.0f;

    // From sprite units to the shape's own units (the inverse of the groups' transforms),
    // and how much the groups scale distances.
    glm::mat3 toShape{1.0f};
    float scale = 1.0f;

    bool hasFill = false;
    glm::vec4 fill{1.0f};
    // A vertical blend from fill at the bottom of the shape to fillTop at its top.
    bool hasGradient = false;
    glm::vec4 fillTop{1.0f};
    bool hasStroke = false;
    glm::vec4 stroke{1.0f};
    float strokeWidth = 0.0f;
    // Erases what lies below instead of painting.
    bool cut = false;

    // Lower-left and upper-right corners around the shape's ink, in sprite units.
    glm::vec2 boundsMin{0.0f};
    glm::vec2 boundsMax{0.0f};
};

struct SpriteShapes {
    static constexpr float kDefaultSide = 100.0f;

    // The drawing area in sprite units (origin bottom-left, y up).
    glm::vec2 size{kDefaultSide};
    // Insets kept unstretched when the sprite fills a rectangle (left, bottom, right, top),
    // in sprite units, drawn at that size in canvas units; all zero: stretched whole.
    glm::vec4 border{0.0f};
    std::vector<SpriteShape> shapes;

    bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    // Reads a sprite file's "shapes" array; throws ContentError with file, JSON path and reason.
    static SpriteShapes Parse(const Json& shapes, const std::string& file);
    // The sprite's shapes; its file is content/<key>.json.
    static SpriteShapes Of(const UiSprite& sprite);
};

}  // namespace engine
