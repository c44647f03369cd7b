#pragma once
// Draws every canvas over the picture the 3D renderer left in a target: camera canvases
// first, on their planes in the scene's depth, then overlays in front of everything,
// each in the UI's drawing order (UiDrawList). Sprites come from the sprite atlas, text
// from the shared glyph atlas's pages, raw images from their pictures, uploaded once
// each (a new picture pointer is a new upload; an empty picture draws nothing).
//
// The UI is laid out for Screen's size; the screen's rectangle is mapped onto the
// target, so a target of the screen's size gets the UI pixel for pixel.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/PixelImage.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiGeometry.h"
#include "engine/render/UiSpriteAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

struct UiRenderStats {
    int drawCalls = 0;
    int graphics = 0;  // graphics in the draw list
    int vertices = 0;
    // Codepoints of the frame's labels that no font has.
    int missingGlyphs = 0;
};

class UiRenderer {
public:
    // Needs a current context; null with a message in error when no context is current or
    // the shader does not build.
    static std::unique_ptr<UiRenderer> Create(std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays the canvases out and draws them into the target, over what it holds. A bad
    // sprite file throws ContentError.
    void Draw(const RenderTarget& target);

    const UiRenderStats& stats() const { return stats_; }
    const UiGeometry& geometry() const { return geometry_; }
    const UiSpriteAtlas& atlas() const { return atlas_; }

private:
    struct PictureSlot {
        std::weak_ptr<const PixelImage> picture;
        unsigned int texture = 0;  // 0: the picture cannot be shown
    };

    UiRenderer() = default;
    bool Init(std::string& error);
    void UploadAtlas();
    void UploadGlyphPages();
    unsigned int PictureTexture(const std::shared_ptr<const PixelImage>& picture);
    void ForgetDeadPictures();

    ShaderProgram program_;
    int screenScale_ = -1;
    unsigned int vao_ = 0;
    unsigned int buffer_ = 0;
    size_t bufferBytes_ = 0;
    unsigned int atlasTexture_ = 0;
    int atlasHeight_ = 0;
    unsigned int noGlyphs_ = 0;
    std::vector<unsigned int> pageTextures_;
    std::unordered_map<const PixelImage*, PictureSlot> pictures_;
    std::vector<uint8_t> premultiplied_;
    std::vector<UiDrawEntry> entries_;
    UiSpriteAtlas atlas_;
    UiGeometry geometry_;
    UiRenderStats stats_;
};

}  // namespace engine
