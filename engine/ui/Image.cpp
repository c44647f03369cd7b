/*
 * Turns a rectangle and the fill settings into a triangle list. AppendGeometry hands the element's
 * own rectangle and fields to the static AppendFill, which picks a whole quad, a strip cut from
 * one side or a wedge built by Radial. Vertices are added to the end of the caller's vector and
 * nothing already there is touched.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Schema.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ALLEY_TYPE(Image)

void Image::Describe(Schema<Image>& s) {
    s.field("sprite", &Image::sprite);
    s.field("type", &Image::imageType);
    s.field("fillMethod", &Image::fillMethod);
    s.property("fillAmount", &Image::fillAmount, &Image::SetFillAmount, NumberRange::Between(0, 1));
    s.field("fillClockwise", &Image::fillClockwise);
    s.field("fillOrigin", &Image::fillOrigin, NumberRange::Between(0, 3));
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::AppendGeometry(std::vector<UiVertex>& out) const {
    // An element without a RectTransform adds no vertices.
    if (const RectTransform* r = rectTransform())
        AppendFill(r->rect(), imageType, fillMethod, fillOrigin, fillClockwise, fillAmount_, out);
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Texture coordinates are measured against the whole rectangle, so a partial fill uncovers part of
// the sprite instead of squeezing all of it in. A side of zero length gives 0 rather than a
// division by zero.
UiVertex At(const UiRect& r, glm::vec2 p) {
    const glm::vec2 uv((r.size.x > 0 ? (p.x - r.position.x) / r.size.x : 0.0f),
                       (r.size.y > 0 ? (p.y - r.position.y) / r.size.y : 0.0f));
    return {p, uv};
}

void Quad(const UiRect& whole, glm::vec2 lo, glm::vec2 hi, std::vector<UiVertex>& out) {
    const UiVertex a = At(whole, lo), b = At(whole, {hi.x, lo.y}), c = At(whole, hi), d = At(whole, {lo.x, hi.y});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// The point where a ray from the centre at this angle leaves the rectangle.
glm::vec2 EdgePoint(const UiRect& r, float angle) {
    const glm::vec2 half = r.size * 0.5f;
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    const float inf = std::numeric_limits<float>::infinity();
    // A ray almost parallel to a side never reaches it, so that distance is infinite and the other
    // side decides. With half sizes 50 and 25, angle 0 gives tx 50 and ty infinite: the middle of
    // the right edge.
    const float tx = std::fabs(d.x) > 1e-7f ? half.x / std::fabs(d.x) : inf;
    const float ty = std::fabs(d.y) > 1e-7f ? half.y / std::fabs(d.y) : inf;
    return r.center() + d * std::min(tx, ty);
}

// Builds a fan of triangles round the centre, with offsets measured from the start angle in the
// turning direction. A square at origin 0, clockwise, amount 0.25 sweeps 90 degrees from the
// bottom; only the bottom-left corner, at 45, lies inside, so offsets 0, 45 and 90 give two
// triangles.
void Radial(const UiRect& r, int origin, bool clockwise, float amount, std::vector<UiVertex>& out) {
    const float starts[] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    const float start = starts[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2.0f * kPi;
    const float turn = clockwise ? -1.0f : 1.0f;
    // The wedge's outline bends at every corner it passes.
    const float phi = std::atan2(r.size.y, r.size.x);
    const float corners[] = {phi, kPi - phi, kPi + phi, 2.0f * kPi - phi};
    // Room for the start, four corners and the end of the sweep.
    float offsets[6];
    int n = 0;
    offsets[n++] = 0.0f;
    for (float c : corners) {
        float rel = std::fmod(turn * (c - start), 2.0f * kPi);
        // Brings the offset into the range above 0 up to a full turn. A corner exactly at the
        // start thus counts as a full turn away and is skipped below.
        if (rel <= 0.0f) rel += 2.0f * kPi;
        if (rel >= sweep) continue;
        // Kept in order as they come: at most four corners.
        int at = n++;
        for (; at > 1 && offsets[at - 1] > rel; --at) offsets[at] = offsets[at - 1];
        offsets[at] = rel;
    }
    offsets[n++] = sweep;
    const UiVertex centre = At(r, r.center());
    for (int i = 0; i + 1 < n; ++i) {
        if (offsets[i + 1] <= offsets[i]) continue;
        out.push_back(centre);
        out.push_back(At(r, EdgePoint(r, start + turn * offsets[i])));
        out.push_back(At(r, EdgePoint(r, start + turn * offsets[i + 1])));
    }
}

}  // namespace

void Image::AppendFill(const UiRect& r, ImageType type, FillMethod method, int origin, bool clockwise, float amount,
                       std::vector<UiVertex>& out) {
    if (type == ImageType::Simple) {
        Quad(r, r.min(), r.max(), out);
        return;
    }
    // Clamped here too, since this static function takes its amount from the caller and not from
    // SetFillAmount.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    switch (method) {
        case FillMethod::Horizontal: {
            // For a width of 200 and amount 0.25 the strip is 50 wide, against the right edge for
            // origin 1 and the left edge for other values.
            const float w = r.size.x * amount;
            if (origin == 1) Quad(r, {r.max().x - w, r.min().y}, r.max(), out);
            else Quad(r, r.min(), {r.min().x + w, r.max().y}, out);
            return;
        }
        case FillMethod::Vertical: {
            const float h = r.size.y * amount;
            if (origin == 1) Quad(r, {r.min().x, r.max().y - h}, r.max(), out);
            else Quad(r, r.min(), {r.max().x, r.min().y + h}, out);
            return;
        }
        case FillMethod::Radial360:
            Radial(r, origin, clockwise, amount, out);
            return;
    }
}

}  // namespace engine
