// UI sprite files: content/ui/<name>.json, {"name": "punch", "shapes": [shape, ...]}.
//
// Shapes are painted in order, later over earlier, in sprite units: origin bottom-left,
// y up, on a 100 x 100 area unless the first entry sets another:
//   {"type": "viewBox", "size": [w, h], "border": b | [left, bottom, right, top]}
// border: insets that keep their size when the sprite fills a rectangle of another shape
// (rounded panels); the middle stretches. Sprite units are canvas units there.
//
// Every shape takes a paint; at least one of fill and stroke:
//   "fill": colour            the inside
//   "fillTop": colour         with fill: a vertical blend, fill at the bottom, fillTop at the top
//   "stroke": colour, "strokeWidth": w    an outline of width w centred on the edge
//   "cut": true               erases what lies below instead of painting
// Colours: "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with channels 0..1.
//
// Shapes:
//   rect     "rect": [x, y, w, h] (lower-left corner, size), "radius": corner radius (0)
//   circle   "center": [x, y], "radius": r | [rx, ry]
//   ring     "center": [x, y], "outerRadius": r, "innerRadius": r (smaller)
//   polygon  "points": [[x, y], ...], three or more (even-odd inside)
//   star     "center", "radius" (tips), "innerRadius" (notches), "points": tips >= 3,
//            "rotation": degrees counter-clockwise (0: a tip straight up)
//   arrow    "from": [x, y], "to": [x, y] (the tip), "width" (shaft), "headWidth", "headLength"
//   line     "points": [[x, y], ...], two or more; round ends and joins; stroke and
//            strokeWidth only (no fill)
//   group    "shapes": [...], "offset": [x, y], "scale": s, "rotation": degrees
//            counter-clockwise; children are scaled, then rotated, then moved
//
// Unknown types, unknown keys, missing or mistyped values and sizes that make no shape
// fail with the file, the JSON path and the reason.
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/ui/UiSprite.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Checked access to the JSON. Callers build the path as they descend and pass it along with the
// value, so an error points at the exact element, such as /shapes/2/rect/3.
class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    // Never returns, which lets the checks below use the value straight after a failed test
    // without an else branch.
    [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
        throw ContentError(file_, path, reason);
    }

    // withPaint: the paint keys every area shape takes are allowed too.
    void OnlyKeys(const Json& j, const std::string& path, std::initializer_list<std::string_view> keys,
                  bool withPaint = false) const {
        static constexpr std::string_view kPaint[] = {"type", "fill", "fillTop", "stroke", "strokeWidth", "cut"};
        // The walk uses it.key(), which only objects have, so callers must have checked that j is
        // an object.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const bool own = std::find(keys.begin(), keys.end(), it.key()) != keys.end();
            const bool paint =
                withPaint && std::find(std::begin(kPaint), std::end(kPaint), it.key()) != std::end(kPaint);
            if (!own && !paint) Fail(path + "/" + it.key(), "unknown key");
        }
    }

    const Json& Required(const Json& j, const std::string& path, const char* key) const {
        // Indexing a const object with an absent key is undefined, so presence is tested first.
        // The result refers into j and lives only as long as j does.
        if (!j.contains(key)) Fail(path + "/" + key, "missing");
        return j[key];
    }

    float Number(const Json& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "expected a number");
        const float v = j.get<float>();
        // Tested after the conversion to float, because a valid JSON number such as 1e300 is too
        // large for a float and turns infinite.
        if (!std::isfinite(v)) Fail(path, "expected a finite number");
        return v;
    }

    float Positive(const Json& j, const std::string& path) const {
        const float v = Number(j, path);
        if (v <= 0.0f) Fail(path, "expected a number above 0");
        return v;
    }

    float NonNegative(const Json& j, const std::string& path) const {
        const float v = Number(j, path);
        if (v < 0.0f) Fail(path, "expected a number of 0 or more");
        return v;
    }

    glm::vec2 Point(const Json& j, const std::string& path) const {
        if (!j.is_array() || j.size() != 2) Fail(path, "expected a point [x, y]");
        return {Number(j[0], path + "/0"), Number(j[1], path + "/1")};
    }

    std::vector<glm::vec2> Points(const Json& j, const std::string& path, size_t least) const {
        // The count is checked before any point is read, so shapes built from the result can rely
        // on having at least that many.
        if (!j.is_array() || j.size() < least) {
            Fail(path, "expected an array of " + std::to_string(least) + " or more points [x, y]");
        }
        std::vector<glm::vec2> out;
        for (size_t i = 0; i < j.size(); ++i) out.push_back(Point(j[i], path + "/" + std::to_string(i)));
        return out;
    }

    glm::vec4 Colour(const Json& j, const std::string& path) const {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // Alpha starts at 255, so the six-digit form is opaque.
            unsigned r = 0, g = 0, b = 0, a = 255;
            // The length is tested along with the match count because sscanf ignores trailing
            // characters; without it a string with extra digits would pass. "#ff8000" gives 255,
            // 128, 0, 255, which becomes about (1, 0.5, 0, 1).
            const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                            (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
            if (!ok) Fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return glm::vec4(r, g, b, a) / 255.0f;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4))
            Fail(path, "expected a colour [r, g, b] or [r, g, b, a]");
        // Starts at 1 in every channel, so a three-element array leaves alpha opaque.
        glm::vec4 c(1.0f);
        for (size_t i = 0; i < j.size(); ++i) {
            c[static_cast<int>(i)] = Number(j[i], path + "/" + std::to_string(i));
            if (c[static_cast<int>(i)] < 0.0f || c[static_cast<int>(i)] > 1.0f) {
                Fail(path + "/" + std::to_string(i), "expected a channel from 0 to 1");
            }
        }
        return c;
    }

private:
    // A reference, so the file name must outlive the reader.
    const std::string& file_;
};

// Affine 2D transforms as 3x3 matrices acting on (x, y, 1).
glm::mat3 Placement(glm::vec2 offset, float scale, float degrees) {
    const float a = degrees * kPi / 180.0f;
    const float c = std::cos(a) * scale;
    const float s = std::sin(a) * scale;
    // glm takes columns: the first two are the turned and scaled x and y axes, the third is the
    // offset. With offset (10, 0), scale 2 and 90 degrees, the point (1, 0) goes to (0, 2) and
    // then to (10, 2).
    return glm::mat3(glm::vec3(c, s, 0.0f), glm::vec3(-s, c, 0.0f), glm::vec3(offset, 1.0f));
}

// The third coordinate is 1 so that the matrix's offset column takes part.
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

// Walks the entries depth first and appends each drawable shape to out_, so the order of the flat
// list is the paint order. Groups add no entry of their own; they only pass a combined transform
// and scale down to their children. Any error is thrown at once and leaves out_ partly filled.
class Parser {
public:
    Parser(const std::string& file, SpriteShapes& out) : read_(file), out_(out) {}

    void Sprite(const Json& shapes) {
        if (!shapes.is_array()) read_.Fail("/shapes", "expected an array of shapes");
        for (size_t i = 0; i < shapes.size(); ++i) {
            const std::string path = "/shapes/" + std::to_string(i);
            // value() throws on anything but an object, hence the is_object test first. Entries
            // that are not objects fall through to Shape, which reports them with their path.
            if (shapes[i].is_object() && shapes[i].value("type", Json()) == "viewBox") {
                // Only this top-level loop knows viewBox; inside a group it reaches Shape and
                // fails as an unknown type.
                if (i != 0) read_.Fail(path + "/type", "a viewBox must be the first entry");
                ViewBox(shapes[i], path);
            } else {
                // Top-level shapes are already in sprite units, so they start from the identity
                // and a scale of 1.
                Shape(shapes[i], path, glm::mat3(1.0f), 1.0f);
            }
        }
    }

private:
    void ViewBox(const Json& j, const std::string& path) {
        read_.OnlyKeys(j, path, {"type", "size", "border"});
        const Json& size = read_.Required(j, path, "size");
        if (!size.is_array() || size.size() != 2) read_.Fail(path + "/size", "expected a size [w, h]");
        out_.size = {read_.Positive(size[0], path + "/size/0"), read_.Positive(size[1], path + "/size/1")};
        if (!j.contains("border")) return;
        const Json& border = j["border"];
        const std::string at = path + "/border";
        if (border.is_array()) {
            if (border.size() != 4) read_.Fail(at, "expected a border b or [left, bottom, right, top]");
            // The file's order left, bottom, right, top lands in x, y, z, w; the check below and
            // the header rely on that order.
            for (int k = 0; k < 4; ++k) out_.border[k] = read_.NonNegative(border[k], at + "/" + std::to_string(k));
        } else {
            out_.border = glm::vec4(read_.NonNegative(border, at));
        }
        // Left pairs with right and bottom with top. Equality fails too: on a 100 wide area a
        // border of 50 leaves a middle of width 0.
        if (out_.border.x + out_.border.z >= out_.size.x || out_.border.y + out_.border.w >= out_.size.y) {
            read_.Fail(at, "the insets leave no middle to stretch");
        }
    }

    // Reads one entry: the type picks the geometry and the allowed keys, then the paint, transform
    // and bounds are filled in the same way for all types. toSprite carries the shape's units to
    // sprite units, and scale is the product of the enclosing groups' scales. A new type needs its
    // own OnlyKeys call and must set the kind before Paint runs.
    void Shape(const Json& j, const std::string& path, const glm::mat3& toSprite, float scale) {
        if (!j.is_object()) read_.Fail(path, "expected a shape object");
        const Json& typeJson = read_.Required(j, path, "type");
        if (!typeJson.is_string()) read_.Fail(path + "/type", "expected a shape type name");
        const std::string type = typeJson.get<std::string>();
        // Handled before a SpriteShape is made, since a group produces only its children.
        if (type == "group") {
            Group(j, path, toSprite, scale);
            return;
        }
        SpriteShape s;
        if (type == "rect") {
            read_.OnlyKeys(j, path, {"rect", "radius"}, true);
            const Json& rect = read_.Required(j, path, "rect");
            if (!rect.is_array() || rect.size() != 4) read_.Fail(path + "/rect", "expected [x, y, w, h]");
            const glm::vec2 corner(read_.Number(rect[0], path + "/rect/0"), read_.Number(rect[1], path + "/rect/1"));
            const glm::vec2 size(read_.Positive(rect[2], path + "/rect/2"), read_.Positive(rect[3], path + "/rect/3"));
            s.kind = SpriteShape::Kind::Rect;
            // Corner and size become centre and half size: [10, 20, 40, 20] gives half (20, 10)
            // and centre (30, 30).
            s.half = size * 0.5f;
            s.centre = corner + s.half;
            if (j.contains("radius")) s.cornerRadius = read_.NonNegative(j["radius"], path + "/radius");
            // An oversized radius is reduced rather than refused: a 40 x 20 rect with radius 15
            // gets 10, which makes its short sides half circles.
            s.cornerRadius = std::min(s.cornerRadius, std::min(s.half.x, s.half.y));
        } else if (type == "circle") {
            read_.OnlyKeys(j, path, {"center", "radius"}, true);
            s.kind = SpriteShape::Kind::Circle;
            s.centre = read_.Point(read_.Required(j, path, "center"), path + "/center");
            const Json& radius = read_.Required(j, path, "radius");
            // A pair of radii gives an ellipse along the shape's own axes; a single number gives
            // the same radius on both.
            if (radius.is_array()) {
                if (radius.size() != 2) read_.Fail(path + "/radius", "expected a radius r or [rx, ry]");
                s.half = {read_.Positive(radius[0], path + "/radius/0"), read_.Positive(radius[1], path + "/radius/1")};
            } else {
                s.half = glm::vec2(read_.Positive(radius, path + "/radius"));
            }
        } else if (type == "ring") {
            read_.OnlyKeys(j, path, {"center", "outerRadius", "innerRadius"}, true);
            s.kind = SpriteShape::Kind::Ring;
            s.centre = read_.Point(read_.Required(j, path, "center"), path + "/center");
            // The outer radius goes into half on both axes, so Bounds can treat the ring like a
            // circle.
            s.half = glm::vec2(read_.Positive(read_.Required(j, path, "outerRadius"), path + "/outerRadius"));
            s.innerRadius = read_.NonNegative(read_.Required(j, path, "innerRadius"), path + "/innerRadius");
            // An inner radius of 0 is accepted; one that reaches the outer radius would leave no
            // band to paint.
            if (s.innerRadius >= s.half.x) read_.Fail(path + "/innerRadius", "expected less than outerRadius");
        } else if (type == "polygon") {
            read_.OnlyKeys(j, path, {"points"}, true);
            s.kind = SpriteShape::Kind::Polygon;
            s.points = read_.Points(read_.Required(j, path, "points"), path + "/points", 3);
        } else if (type == "star") {
            read_.OnlyKeys(j, path, {"center", "radius", "innerRadius", "points", "rotation"}, true);
            Star(j, path, s);
        } else if (type == "arrow") {
            read_.OnlyKeys(j, path, {"from", "to", "width", "headWidth", "headLength"}, true);
            Arrow(j, path, s);
        } else if (type == "line") {
            // Listed without withPaint so that fill and fillTop are refused here; Paint later puts
            // the stroke colour into fill and would overwrite one given by the file.
            read_.OnlyKeys(j, path, {"type", "points", "stroke", "strokeWidth", "cut"});
            s.kind = SpriteShape::Kind::Line;
            s.points = read_.Points(read_.Required(j, path, "points"), path + "/points", 2);
        } else {
            read_.Fail(path + "/type",
                       "unknown shape type '" + type + "' (rect, circle, ring, polygon, star, arrow, line, group)");
        }
        // Must come before Bounds, which needs the stroke and line widths that Paint sets.
        Paint(j, path, s);
        // Stored inverted, so that a point of the sprite can be taken back into the shape's units.
        // The inverse relies on Positive having kept each group's scale above 0.
        s.toShape = glm::inverse(toSprite);
        s.scale = scale;
        Bounds(s, toSprite);
        // s is moved from here, so nothing may read it afterwards.
        out_.shapes.push_back(std::move(s));
    }

    void Group(const Json& j, const std::string& path, const glm::mat3& toSprite, float scale) {
        read_.OnlyKeys(j, path, {"type", "shapes", "offset", "scale", "rotation"});
        const glm::vec2 offset = j.contains("offset") ? read_.Point(j["offset"], path + "/offset") : glm::vec2(0.0f);
        const float own = j.contains("scale") ? read_.Positive(j["scale"], path + "/scale") : 1.0f;
        const float degrees = j.contains("rotation") ? read_.Number(j["rotation"], path + "/rotation") : 0.0f;
        const Json& shapes = read_.Required(j, path, "shapes");
        if (!shapes.is_array()) read_.Fail(path + "/shapes", "expected an array of shapes");
        // The parent's matrix stands on the left, so a child's point goes through this group's
        // placement first and the outer groups' after it.
        const glm::mat3 inner = toSprite * Placement(offset, own, degrees);
        for (size_t i = 0; i < shapes.size(); ++i) {
            // Turning and moving keep distances, so one number is enough to follow the size: a
            // group of scale 0.5 inside one of scale 2 gives its children a scale of 1. An empty
            // array adds nothing.
            Shape(shapes[i], path + "/shapes/" + std::to_string(i), inner, scale * own);
        }
    }

    void Star(const Json& j, const std::string& path, SpriteShape& s) {
        const glm::vec2 centre = read_.Point(read_.Required(j, path, "center"), path + "/center");
        const float outer = read_.Positive(read_.Required(j, path, "radius"), path + "/radius");
        const float inner = read_.Positive(read_.Required(j, path, "innerRadius"), path + "/innerRadius");
        // Notches must lie nearer the centre than the tips.
        if (inner >= outer) read_.Fail(path + "/innerRadius", "expected less than radius");
        const Json& tips = read_.Required(j, path, "points");
        // The integer test comes first because get<int> would quietly cut 5.5 down to 5. The upper
        // limit keeps the polygon to 128 corners.
        if (!tips.is_number_integer() || tips.get<int>() < 3 || tips.get<int>() > 64) {
            read_.Fail(path + "/points", "expected a whole number of tips from 3 to 64");
        }
        const int n = tips.get<int>();
        // Angles are measured from the x axis, so 90 degrees are added to put the first tip
        // straight up.
        const float start =
            (90.0f + (j.contains("rotation") ? read_.Number(j["rotation"], path + "/rotation") : 0.0f)) * kPi / 180.0f;
        s.kind = SpriteShape::Kind::Polygon;
        // Tips and notches alternate, giving two corners per tip, 180/n degrees apart. With 5 tips
        // the step is 36 degrees: a tip at 90, a notch at 126, the next tip at 162.
        for (int k = 0; k < 2 * n; ++k) {
            const float a = start + static_cast<float>(k) * kPi / static_cast<float>(n);
            const float r = k % 2 == 0 ? outer : inner;
            s.points.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
        }
    }

    void Arrow(const Json& j, const std::string& path, SpriteShape& s) {
        const glm::vec2 from = read_.Point(read_.Required(j, path, "from"), path + "/from");
        const glm::vec2 to = read_.Point(read_.Required(j, path, "to"), path + "/to");
        const float width = read_.Positive(read_.Required(j, path, "width"), path + "/width");
        const float headWidth = read_.Positive(read_.Required(j, path, "headWidth"), path + "/headWidth");
        const float headLength = read_.Positive(read_.Required(j, path, "headLength"), path + "/headLength");
        const float length = glm::length(to - from);
        // Also catches from and to being the same point: the length is then 0 and headLength is
        // above 0. The division below depends on this check.
        if (length <= headLength) read_.Fail(path + "/headLength", "expected less than the arrow's length");
        if (headWidth <= width) read_.Fail(path + "/headWidth", "expected more than the shaft's width");
        const glm::vec2 d = (to - from) / length;
        // The direction turned a quarter counter-clockwise, so it points to the left of the arrow.
        const glm::vec2 n(-d.y, d.x);
        const glm::vec2 base = to - d * headLength;
        s.kind = SpriteShape::Kind::Polygon;
        // Seven corners, from the left of the tail round the tip to the right of the tail. From
        // (0, 0) to (10, 0) with width 2, headWidth 6 and headLength 4, base is (6, 0) and the
        // corners are (0, 1), (6, 1), (6, 3), (10, 0), (6, -3), (6, -1), (0, -1).
        s.points = {from + n * width * 0.5f,     base + n * width * 0.5f, base + n * headWidth * 0.5f, to,
                    base - n * headWidth * 0.5f, base - n * width * 0.5f, from - n * width * 0.5f};
    }

    // Reads the paint keys once the geometry is known, because a line is treated differently and
    // is recognised by s.kind. Key names were already checked by OnlyKeys, so only values and
    // combinations are tested here.
    void Paint(const Json& j, const std::string& path, SpriteShape& s) {
        const bool line = s.kind == SpriteShape::Kind::Line;
        if (j.contains("fill")) {
            s.hasFill = true;
            s.fill = read_.Colour(j["fill"], path + "/fill");
        }
        if (j.contains("fillTop")) {
            // Depends on fill having been read just above.
            if (!s.hasFill) read_.Fail(path + "/fillTop", "a gradient needs a fill to start from");
            s.hasGradient = true;
            s.fillTop = read_.Colour(j["fillTop"], path + "/fillTop");
        }
        if (j.contains("stroke")) {
            s.hasStroke = true;
            s.stroke = read_.Colour(j["stroke"], path + "/stroke");
            s.strokeWidth = read_.Positive(read_.Required(j, path, "strokeWidth"), path + "/strokeWidth");
        } else if (j.contains("strokeWidth")) {
            // A width alone would paint nothing, so it is reported instead of ignored.
            read_.Fail(path + "/strokeWidth", "a stroke width needs a stroke colour");
        }
        if (j.contains("cut")) {
            if (!j["cut"].is_boolean()) read_.Fail(path + "/cut", "expected true or false");
            s.cut = j["cut"].get<bool>();
        }
        // A line is kept as a filled area of lineWidth around its points, so its stroke colour
        // becomes the fill. hasStroke is cleared so that no outline is added around that area and
        // Bounds does not count the width twice.
        if (line) {
            if (!s.hasStroke) read_.Fail(path + "/stroke", "a line needs a stroke and a strokeWidth");
            s.lineWidth = s.strokeWidth;
            s.hasStroke = false;
            s.hasFill = true;
            s.fill = s.stroke;
        } else if (!s.hasFill && !s.hasStroke) {
            read_.Fail(path, "a shape needs a fill or a stroke");
        }
    }

    // The shape's box in its own units, grown by its outline, carried to sprite units.
    static void Bounds(SpriteShape& s, const glm::mat3& toSprite) {
        glm::vec2 lo(0.0f);
        glm::vec2 hi(0.0f);
        if (s.kind == SpriteShape::Kind::Polygon || s.kind == SpriteShape::Kind::Line) {
            // Starts from a real point, because starting from zero would pull the origin into the
            // box of a shape that lies away from it. The list is never empty here: lines have at
            // least two points and polygons at least three.
            lo = hi = s.points.front();
            for (glm::vec2 p : s.points) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        } else {
            lo = s.centre - s.half;
            hi = s.centre + s.half;
        }
        // Half of an outline lies outside the edge. For a line hasStroke is false and only
        // lineWidth counts, so a width of 4 grows the box by 2. This happens in the shape's units,
        // before the transform, so a group of scale 2 turns that 2 into 4 sprite units.
        const float grow = 0.5f * (s.hasStroke ? s.strokeWidth : 0.0f) + 0.5f * s.lineWidth;
        lo -= grow;
        hi += grow;
        const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        s.boundsMin = s.boundsMax = Apply(toSprite, corners[0]);
        // All four corners are carried over, because after a rotation any of them can be the
        // outermost. A box from (0, 0) to (2, 2) turned by 45 degrees reaches from about -1.41 to
        // 1.41 in x, set by its other two corners.
        for (glm::vec2 c : corners) {
            s.boundsMin = glm::min(s.boundsMin, Apply(toSprite, c));
            s.boundsMax = glm::max(s.boundsMax, Apply(toSprite, c));
        }
    }

    Reader read_;
    SpriteShapes& out_;
};

}  // namespace

SpriteShapes SpriteShapes::Parse(const Json& shapes, const std::string& file) {
    SpriteShapes out;
    // If parsing throws, the half-filled result is dropped with this frame and the caller gets
    // only the error.
    Parser(file, out).Sprite(shapes);
    return out;
}

SpriteShapes SpriteShapes::Of(const UiSprite& sprite) {
    // The second argument serves only as the label in error messages, so a sprite without a key is
    // named there instead of a path.
    return Parse(sprite.shapes,
                 sprite.key.empty() ? "sprite '" + sprite.name + "'" : Content::Path(sprite.key + ".json"));
}

}  // namespace engine
