#pragma once
// The pictures of every UI sprite in use, painted once from their shapes and packed in
// one texture so images of different sprites draw in one call. Each sprite gets a square
// cell of kCell texels, its picture inset by kMargin: cells line up with the mipmap
// levels, so shrinking never blends one sprite into another. Cell 0 is white, for plain
// colour blocks. Pixels are premultiplied RGBA.
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/TextureData.h"

namespace engine {

class UiSprite;

struct SpriteRegion {
    // The picture in the atlas's texture coordinates: left, top, right, bottom (v grows down).
    glm::vec4 uv{0.0f};
    // The sprite's area and its unstretched insets (left, bottom, right, top), in sprite units.
    glm::vec2 size{1.0f};
    glm::vec4 border{0.0f};

    bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class UiSpriteAtlas {
public:
    static constexpr int kCell = 256;
    static constexpr int kMargin = 8;
    static constexpr int kColumns = 8;
    static constexpr int kMaxRows = 16;
    // Mipmap levels at which a cell is still a few texels wide.
    static constexpr int kMaxMipLevel = 5;

    UiSpriteAtlas();

    // The sprite's region, painted on first use. Null when the atlas is full (said once in
    // the log). A sprite file with bad shapes throws ContentError.
    const SpriteRegion* Find(const std::shared_ptr<const UiSprite>& sprite);
    // A region of plain white, for images without a sprite.
    const SpriteRegion& white() const { return white_; }

    const TextureData& picture() const { return picture_; }
    // Set when sprites were painted since the renderer last uploaded the picture.
    bool dirty() const { return dirty_; }
    void MarkClean() { dirty_ = false; }
    int spriteCount() const { return static_cast<int>(regions_.size()); }

private:
    struct Entry {
        // Held so the key's address is never reused by another sprite.
        std::shared_ptr<const UiSprite> sprite;
        SpriteRegion region;
    };

    glm::ivec2 CellOrigin(int cell) const;
    void Grow(int rows);

    TextureData picture_;
    SpriteRegion white_;
    std::unordered_map<const UiSprite*, Entry> regions_;
    int cellsUsed_ = 1;
    bool dirty_ = true;
    bool reportedFull_ = false;
};

}  // namespace engine
