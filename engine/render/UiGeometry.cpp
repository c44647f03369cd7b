/*
 * Turns UI draw entries into one vertex list and a list of batches, each a run of vertices sharing
 * at most one picture and one glyph page. Build visits the entries in the order given, and the Add
 * methods call Use to join or open a batch before they Push its vertices. A batch records only
 * where it starts, so counts are worked out after the last entry. Positions are put into world
 * space here and colours premultiplied; local_ and layout_ are scratch space reused between
 * elements.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/UiSpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Alpha is clamped before it multiplies the colour, so an alpha above 1 cannot brighten it. Red 1
// at alpha 0.5 gives bytes 128, 0, 0, 128.
void Premultiplied(const Color& c, uint8_t out[4]) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    out[0] = byte(c.r * a);
    out[1] = byte(c.g * a);
    out[2] = byte(c.b * a);
    out[3] = byte(a);
}

glm::mat4 ToWorld(const RectTransform& r) {
    r.SyncChain();
    return r.transform().localToWorldMatrix();
}

glm::vec2 Transform2(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

}  // namespace

// Gives the depth shared by a whole canvas. Anything but a camera canvas with an enabled camera
// falls back to the overlay depth.
float UiGeometry::CanvasDepth(const Canvas& canvas) {
    if (canvas.renderMode != RenderMode::ScreenSpaceCamera || !canvas.worldCamera) return kOverlayDepth;
    const Camera* camera = canvas.worldCamera->GetComponent<Camera>();
    if (camera == nullptr || !camera->isActiveAndEnabled()) return kOverlayDepth;
    const CameraView view = camera->View();
    // Keeps a plane set too near or too far within the clip planes, so it is not clipped away. The
    // view looks down -z, hence the minus sign below.
    const float distance = std::clamp(canvas.planeDistance, view.nearClip, view.farClip);
    // Depth does not depend on the picture's shape.
    const glm::vec4 clip = view.ProjectionMatrix(1.0f) * glm::vec4(0.0f, 0.0f, -distance, 1.0f);
    return std::clamp(clip.z / clip.w, -1.0f, 1.0f);
}

void UiGeometry::Build(const std::vector<UiDrawEntry>& entries, UiSpriteAtlas& atlas) {
    vertices_.clear();
    batches_.clear();
    pictures_.clear();
    missingGlyphs_ = 0;
    onCameraPlanes_ = false;
    // Painting a sprite may grow the atlas, which moves every region's v: all are
    // painted before any is read.
    for (const UiDrawEntry& entry : entries) {
        const auto* image = dynamic_cast<const Image*>(entry.graphic);
        if (image != nullptr && image->sprite) atlas.Find(image->sprite);
    }
    const Canvas* canvas = nullptr;
    float depth = kOverlayDepth;
    for (const UiDrawEntry& entry : entries) {
        // The depth is worked out again only when the canvas changes from one entry to the next,
        // so entries grouped by canvas cost one lookup per group.
        if (entry.canvas != canvas) {
            canvas = entry.canvas;
            depth = canvas != nullptr ? CanvasDepth(*canvas) : kOverlayDepth;
        }
        const Graphic* g = entry.graphic;
        if (g == nullptr || g->rectTransform() == nullptr) continue;
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            AddImage(*image, depth, atlas);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
            AddRawImage(*raw, depth);
        } else if (const auto* text = dynamic_cast<const Text*>(g)) {
            AddText(*text, depth);
        }
    }
    // Each batch ends where the next begins, and the last at the end of the list: starts 0, 6 and
    // 18 with 30 vertices give counts 6, 12 and 12.
    for (size_t i = 0; i < batches_.size(); ++i) {
        const uint32_t end = i + 1 < batches_.size() ? batches_[i + 1].first : static_cast<uint32_t>(vertices_.size());
        batches_[i].count = end - batches_[i].first;
    }
    // A batch can be opened by an element that then adds no vertices. These are dropped only now,
    // because the counts above rely on every batch's neighbour.
    std::erase_if(batches_, [](const UiBatch& b) { return b.count == 0; });
}

// Picture None and a negative glyphPage mean "not needed" and fit any batch. An atlas image, text
// on page 0 and another atlas image therefore share one batch; text on page 1 would start a new
// one. Both must fit before either is written, and joining only the last batch keeps the drawing
// order.
void UiGeometry::Use(UiBatch::Picture picture, const PixelImage* raw, int glyphPage) {
    if (!batches_.empty()) {
        UiBatch& b = batches_.back();
        const bool pictureFits = picture == UiBatch::Picture::None || b.picture == UiBatch::Picture::None ||
                                 (b.picture == picture && b.raw == raw);
        const bool pageFits = glyphPage < 0 || b.glyphPage < 0 || b.glyphPage == glyphPage;
        if (pictureFits && pageFits) {
            if (picture != UiBatch::Picture::None) {
                b.picture = picture;
                b.raw = raw;
            }
            if (glyphPage >= 0) b.glyphPage = glyphPage;
            return;
        }
    }
    UiBatch b;
    b.picture = picture;
    b.raw = raw;
    b.glyphPage = glyphPage;
    b.first = static_cast<uint32_t>(vertices_.size());
    batches_.push_back(b);
}

// glyph is 1 for text and 0 for pictures, which tells the two apart inside a shared batch.
void UiGeometry::Push(glm::vec2 world, float depth, glm::vec2 uv, const uint8_t colour[4], float glyph) {
    UiDrawVertex v;
    v.position = glm::vec3(world, depth);
    v.uv = uv;
    std::copy(colour, colour + 4, v.colour);
    v.glyph = glyph;
    vertices_.push_back(v);
    onCameraPlanes_ = onCameraPlanes_ || depth != kOverlayDepth;
}

void UiGeometry::AddImage(const Image& image, float depth, UiSpriteAtlas& atlas) {
    uint8_t colour[4];
    Premultiplied(image.drawColor(), colour);
    // Tests the rounded byte, so an alpha too faint to show is skipped along with a zero one.
    if (colour[3] == 0) return;
    // An image without a sprite uses the atlas's white region, so plain rectangles can share a
    // batch with sprites.
    const SpriteRegion* region = &atlas.white();
    if (image.sprite) {
        region = atlas.Find(image.sprite);
        if (region == nullptr) return;
    }
    const glm::mat4 toWorld = ToWorld(*image.rectTransform());
    Use(UiBatch::Picture::Atlas, nullptr, -1);
    if (image.imageType == ImageType::Simple && region->sliced()) {
        AddSliced(image, *region, toWorld, depth, colour);
        return;
    }
    local_.clear();
    image.AppendGeometry(local_);
    const glm::vec4 uv = region->uv;
    for (const UiVertex& v : local_) {
        // The element's v runs up, the atlas's down.
        Push(Transform2(toWorld, v.position), depth, {glm::mix(uv.x, uv.z, v.uv.x), glm::mix(uv.w, uv.y, v.uv.y)},
             colour, 0.0f);
    }
}

// Nine pieces: the corners keep their size, the edges stretch along themselves and the
// middle both ways. A rectangle smaller than its insets shrinks them in proportion.
void UiGeometry::AddSliced(const Image& image, const SpriteRegion& region, const glm::mat4& toWorld, float depth,
                           const uint8_t colour[4]) {
    const UiRect r = image.rectTransform()->rect();
    glm::vec4 b = region.border;
    const float across = b.x + b.z;
    const float up = b.y + b.w;
    // Insets of 10 and 30 in a rectangle 20 wide become 5 and 15. The inner edges then meet and
    // the middle column has no width.
    const glm::vec4 shown(across > r.size.x && across > 0 ? b.x * r.size.x / across : b.x,
                          up > r.size.y && up > 0 ? b.y * r.size.y / up : b.y,
                          across > r.size.x && across > 0 ? b.z * r.size.x / across : b.z,
                          up > r.size.y && up > 0 ? b.w * r.size.y / up : b.w);
    const float xs[4] = {r.min().x, r.min().x + shown.x, r.max().x - shown.z, r.max().x};
    const float ys[4] = {r.min().y, r.min().y + shown.y, r.max().y - shown.w, r.max().y};
    const glm::vec4 uv = region.uv;
    const float du = uv.z - uv.x;
    const float dv = uv.w - uv.y;
    // Uses the full insets from b, not the shrunken ones, so a small rectangle squeezes its
    // corners instead of cropping them. With u from 0.2 to 0.6, a region 40 wide and a left inset
    // of 10, the first inner edge is 0.2 + 0.4 * 10 / 40 = 0.3.
    const float us[4] = {uv.x, uv.x + du * b.x / region.size.x, uv.z - du * b.z / region.size.x, uv.z};
    // Runs from uv.w to uv.y because ys goes up while the atlas's v goes down.
    const float vs[4] = {uv.w, uv.w - dv * b.y / region.size.y, uv.y + dv * b.w / region.size.y, uv.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Skips pieces without area, such as the edges of a sprite whose inset is 0 on that
            // side.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            const glm::vec2 p00 = Transform2(toWorld, {xs[col], ys[row]});
            const glm::vec2 p10 = Transform2(toWorld, {xs[col + 1], ys[row]});
            const glm::vec2 p11 = Transform2(toWorld, {xs[col + 1], ys[row + 1]});
            const glm::vec2 p01 = Transform2(toWorld, {xs[col], ys[row + 1]});
            const glm::vec2 t00(us[col], vs[row]), t10(us[col + 1], vs[row]), t11(us[col + 1], vs[row + 1]),
                t01(us[col], vs[row + 1]);
            Push(p00, depth, t00, colour, 0.0f);
            Push(p10, depth, t10, colour, 0.0f);
            Push(p11, depth, t11, colour, 0.0f);
            Push(p00, depth, t00, colour, 0.0f);
            Push(p11, depth, t11, colour, 0.0f);
            Push(p01, depth, t01, colour, 0.0f);
        }
    }
}

void UiGeometry::AddRawImage(const RawImage& image, float depth) {
    if (!image.texture || image.texture->empty()) return;
    uint8_t colour[4];
    Premultiplied(image.drawColor(), colour);
    if (colour[3] == 0) return;
    const glm::mat4 toWorld = ToWorld(*image.rectTransform());
    const UiRect r = image.rectTransform()->rect();
    // Batches carry just the bare pointer, so the texture is also listed in pictures_ until the
    // next Build. Repeats in a row are listed once.
    if (pictures_.empty() || pictures_.back() != image.texture) pictures_.push_back(image.texture);
    Use(UiBatch::Picture::Raw, image.texture.get(), -1);
    local_.clear();
    Image::AppendFill(r, ImageType::Simple, FillMethod::Horizontal, 0, true, 1.0f, local_);
    // x and y are the corner shown, z and w the size. With y = 0.5 and w = 0.5, v runs from 0.5 at
    // the bottom to 0 at the top: the picture's upper half.
    const glm::vec4 shown = image.uvRect;
    for (const UiVertex& v : local_) {
        // uvRect counts from the bottom; the picture's rows from the top.
        const glm::vec2 uv(shown.x + v.uv.x * shown.z, 1.0f - (shown.y + v.uv.y * shown.w));
        Push(Transform2(toWorld, v.position), depth, uv, colour, 0.0f);
    }
}

void UiGeometry::AddText(const Text& text, float depth) {
    if (text.text.empty()) return;
    uint8_t colour[4];
    Premultiplied(text.drawColor(), colour);
    if (colour[3] == 0) return;
    text.Layout(layout_);
    // Added before the test for quads, so text made up entirely of missing glyphs is still
    // counted.
    missingGlyphs_ += layout_.missingGlyphs;
    if (layout_.quads.empty()) return;
    const RectTransform& rt = *text.rectTransform();
    const glm::mat4 toWorld = ToWorld(rt);
    const UiRect r = rt.rect();
    // Layout works in pixels with y down from the top left corner; this brings it back to the
    // element's units.
    const float perPixel = 1.0f / text.pixelScale();
    const glm::vec2 corner(r.min().x, r.max().y);
    // Glyph bitmaps stay sharp only on whole pixels.
    const glm::vec2 cornerWorld = Transform2(toWorld, corner);
    // One shift serves the whole text, so the spacing between glyphs is kept. A corner at (10.3,
    // 20.6) moves by (-0.3, 0.4).
    const glm::vec2 snap = glm::round(cornerWorld) - cornerWorld;
    auto at = [&](float x, float y) { return Transform2(toWorld, corner + glm::vec2(x, -y) * perPixel) + snap; };
    for (const GlyphQuad& q : layout_.quads) {
        // Asked for each glyph, since neighbouring glyphs may lie on different pages.
        Use(UiBatch::Picture::None, nullptr, q.page);
        // The corners run bottom left, bottom right, top right, top left; y1 is the lower edge and
        // goes with v1. The triangles are a, b, c and a, c, d.
        const glm::vec2 a = at(q.x0, q.y1), b = at(q.x1, q.y1), c = at(q.x1, q.y0), d = at(q.x0, q.y0);
        Push(a, depth, {q.u0, q.v1}, colour, 1.0f);
        Push(b, depth, {q.u1, q.v1}, colour, 1.0f);
        Push(c, depth, {q.u1, q.v0}, colour, 1.0f);
        Push(a, depth, {q.u0, q.v1}, colour, 1.0f);
        Push(c, depth, {q.u1, q.v0}, colour, 1.0f);
        Push(d, depth, {q.u0, q.v0}, colour, 1.0f);
    }
}

}  // namespace engine
