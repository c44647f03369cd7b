#pragma once
// The UI of one frame as triangles in screen pixels, cut into batches that each need one
// draw call. A batch samples at most one picture (the sprite atlas or one raw image) and
// one glyph page, so images and labels that follow each other share a call until one of
// them needs another texture. Buffers are reused: a steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/PixelImage.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiVertex.h"

namespace engine {

class Canvas;
class Image;
class RawImage;
class Text;
class UiSpriteAtlas;
struct SpriteRegion;

struct UiDrawVertex {
    // x and y in screen pixels (origin bottom-left), z in normalised device depth.
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    uint8_t colour[4] = {255, 255, 255, 255};  // premultiplied
    // 1 takes coverage from the glyph page, 0 colour from the picture.
    float glyph = 0.0f;
};

struct UiBatch {
    enum class Picture { None, Atlas, Raw };
    Picture picture = Picture::None;
    const PixelImage* raw = nullptr;
    int glyphPage = -1;  // -1: no text in the batch
    uint32_t first = 0;
    uint32_t count = 0;
};

class UiGeometry {
public:
    // Overlay canvases are drawn in front of everything at this depth.
    static constexpr float kOverlayDepth = -1.0f;

    // Builds the triangles of the entries, in order. Sprites are painted into the atlas on
    // first use (a bad sprite file throws ContentError); labels rasterise new glyphs into
    // the shared glyph atlas.
    void Build(const std::vector<UiDrawEntry>& entries, UiSpriteAtlas& atlas);

    const std::vector<UiDrawVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    // The raw pictures the batches show, held for the frame.
    const std::vector<std::shared_ptr<const PixelImage>>& pictures() const { return pictures_; }
    // Codepoints of this frame's labels that no font has.
    int missingGlyphs() const { return missingGlyphs_; }
    // Whether any triangle lies on a camera canvas's plane, where scenery can hide it.
    bool onCameraPlanes() const { return onCameraPlanes_; }

    // Where a canvas is drawn in depth: overlays in front of everything, a camera canvas
    // on its plane planeDistance in front of its camera (kOverlayDepth without a camera).
    static float CanvasDepth(const Canvas& canvas);

private:
    void AddImage(const Image& image, float depth, UiSpriteAtlas& atlas);
    void AddSliced(const Image& image, const SpriteRegion& region, const glm::mat4& toWorld, float depth,
                   const uint8_t colour[4]);
    void AddRawImage(const RawImage& image, float depth);
    void AddText(const Text& text, float depth);
    void Use(UiBatch::Picture picture, const PixelImage* raw, int glyphPage);
    void Push(glm::vec2 world, float depth, glm::vec2 uv, const uint8_t colour[4], float glyph);

    std::vector<UiDrawVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<std::shared_ptr<const PixelImage>> pictures_;
    std::vector<UiVertex> local_;
    TextLayoutResult layout_;
    int missingGlyphs_ = 0;
    bool onCameraPlanes_ = false;
};

}  // namespace engine
