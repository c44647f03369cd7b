/*
 * Paints UI sprites into one shared picture on the CPU and hands out the texture coordinates of
 * each. A lookup returns the cached region or takes the next free cell, adding rows to the picture
 * when needed, and marks the picture dirty for upload. Cells are handed out in order and not given
 * back. Coordinates are fractions of the picture's height, so growing rewrites the stored ones.
 */
#include "engine/render/UiSpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UiSprite.h"

namespace engine {
namespace {

// 256 - 2 * 8 = 240 texels for the art; the whole picture is 8 * 256 = 2048 texels wide.
constexpr int kInner = UiSpriteAtlas::kCell - 2 * UiSpriteAtlas::kMargin;
constexpr int kWidth = UiSpriteAtlas::kCell * UiSpriteAtlas::kColumns;

}  // namespace

UiSpriteAtlas::UiSpriteAtlas() {
    Grow(1);
    const glm::ivec2 origin = CellOrigin(0);
    for (int y = 0; y < kCell; ++y) {
        std::memset(&picture_.pixels[(static_cast<size_t>(origin.y + y) * kWidth + origin.x) * 4], 255,
                    static_cast<size_t>(kCell) * 4);
    }
    const float w = static_cast<float>(picture_.width);
    const float h = static_cast<float>(picture_.height);
    // The middle of the cell: white at every mipmap level.
    const glm::vec2 centre((static_cast<float>(origin.x) + kCell * 0.5f) / w,
                           (static_cast<float>(origin.y) + kCell * 0.5f) / h);
    // Both corners are the same point, so a quad of any size samples plain white.
    white_.uv = glm::vec4(centre, centre);
}

// Cells run left to right, then down: cell 10 starts at (512, 256).
glm::ivec2 UiSpriteAtlas::CellOrigin(int cell) const { return {(cell % kColumns) * kCell, (cell / kColumns) * kCell}; }

void UiSpriteAtlas::Grow(int rows) {
    const int oldHeight = picture_.empty() ? 0 : picture_.height;
    TextureData grown(kWidth, rows * kCell, glm::vec4(0.0f));
    // The width never changes, so the old pixels are exactly the first bytes of the taller
    // picture.
    if (oldHeight > 0) std::copy(picture_.pixels.begin(), picture_.pixels.end(), grown.pixels.begin());
    picture_ = std::move(grown);
    if (oldHeight == 0) return;
    // Rows were added at the bottom: every region's v shrinks with the taller picture.
    const float scale = static_cast<float>(oldHeight) / static_cast<float>(picture_.height);
    // Going from one row to two halves v: 0.5 becomes 0.25. u stays as it is.
    white_.uv.y *= scale;
    white_.uv.w *= scale;
    for (auto& [key, entry] : regions_) {
        entry.region.uv.y *= scale;
        entry.region.uv.w *= scale;
    }
}

const SpriteRegion* UiSpriteAtlas::Find(const std::shared_ptr<const UiSprite>& sprite) {
    if (auto it = regions_.find(sprite.get()); it != regions_.end()) return &it->second.region;
    const SpriteShapes shapes = SpriteShapes::Of(*sprite);
    // 8 * 16 = 128 cells, one of them white, leaves 127 sprites. Those already painted are still
    // found above.
    if (cellsUsed_ >= kColumns * kMaxRows) {
        if (!reportedFull_)
            Log::Warning("RENDER: UI sprite atlas full; sprite '" + sprite->name + "' and later ones are not drawn");
        reportedFull_ = true;
        return nullptr;
    }
    const int cell = cellsUsed_++;
    const int rowsNeeded = cell / kColumns + 1;
    if (rowsNeeded * kCell > picture_.height) Grow(rowsNeeded);

    // The longer side fills the 240 texels: a sprite of 2 by 1 units gets 120 texels per unit.
    const float pixelsPerUnit = static_cast<float>(kInner) / std::max(shapes.size.x, shapes.size.y);
    const TextureData art = SpriteRasterizer::Rasterise(shapes, pixelsPerUnit);
    const glm::ivec2 origin = CellOrigin(cell) + kMargin;
    const int w = std::min(art.width, kInner);
    const int h = std::min(art.height, kInner);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&picture_.pixels[(static_cast<size_t>(origin.y + y) * kWidth + origin.x) * 4],
                    &art.pixels[static_cast<size_t>(y) * art.width * 4], static_cast<size_t>(w) * 4);
    }
    dirty_ = true;
    // Read after any growth, so the new region matches the final height.
    const float pw = static_cast<float>(picture_.width);
    const float ph = static_cast<float>(picture_.height);
    Entry entry;
    entry.sprite = sprite;
    entry.region.uv = {static_cast<float>(origin.x) / pw, static_cast<float>(origin.y) / ph,
                       static_cast<float>(origin.x + w) / pw, static_cast<float>(origin.y + h) / ph};
    entry.region.size = shapes.size;
    entry.region.border = shapes.border;
    return &regions_.emplace(sprite.get(), std::move(entry)).first->second.region;
}

}  // namespace engine
