/*
 * Rasterises glyphs on demand and packs them into fixed-size pages. Get looks in the map first; on
 * a miss it takes the source and advance from the font chain, then Rasterise renders the bitmap,
 * Place reserves a spot and the pixels are copied in. Place fills shelves, which are rows of a
 * page with a fixed height, and nothing is ever evicted, so space used stays used.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace engine {
namespace {

// Empty pixels around each glyph, so filtering never samples a neighbour.
constexpr int kPadding = 1;

// The size takes the low 16 bits, which suffices because Get clamps it to 256 first. U+0041 at 16
// pixels gives 0x410010.
uint64_t KeyOf(char32_t codepoint, int pixelSize) {
    return (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(pixelSize);
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontChain& fonts) : fonts_(fonts) {}

int GlyphAtlas::ClampPixelSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

bool GlyphAtlas::dirty() const {
    return std::any_of(pages_.begin(), pages_.end(), [](const AtlasPage& p) { return p.dirty; });
}

void GlyphAtlas::MarkClean(int page) {
    if (page >= 0 && page < static_cast<int>(pages_.size())) pages_[page].dirty = false;
}

// The entry is stored even when nothing could be drawn, so a failed or empty glyph is not
// rasterised again. References survive later inserts because unordered_map does not move its
// elements when it rehashes.
const AtlasGlyph& GlyphAtlas::Get(char32_t codepoint, int pixelSize) {
    pixelSize = ClampPixelSize(pixelSize);
    const uint64_t key = KeyOf(codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    AtlasGlyph glyph;
    glyph.source = fonts_.Find(codepoint);
    glyph.found = glyph.source.found;
    glyph.advance = static_cast<float>(glyph.source.advanceUnits) * fonts_.Scale(glyph.source.font, pixelSize);
    Rasterise(glyph, pixelSize);
    return glyphs_.emplace(key, glyph).first->second;
}

// Shelf packing: glyphs of one size share rows, so a row wastes little height.
bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    // The padding added here lies right of and below the glyph; the left and top page borders come
    // from starting at kPadding.
    const int w = width + kPadding;
    const int h = height + kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= h && shelf.height <= h + h / 4 + 2 && shelf.x + w <= kPageSize) {
            page = shelf.page;
            x = shelf.x;
            y = shelf.y;
            shelf.x += w;
            return true;
        }
    }
    int target = static_cast<int>(pages_.size()) - 1;
    // Only the newest page can open a shelf, though shelves on older pages still take glyphs. A
    // padded height of 20 accepts shelves 20 to 27 high (20 + 5 + 2) before a new one is opened.
    if (target < 0 || pageFill_[target] + h > kPageSize) {
        if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
        AtlasPage fresh;
        fresh.width = kPageSize;
        fresh.height = kPageSize;
        fresh.pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
        pages_.push_back(std::move(fresh));
        pageFill_.push_back(kPadding);
        target = static_cast<int>(pages_.size()) - 1;
    }
    Shelf shelf;
    shelf.page = target;
    shelf.y = pageFill_[target];
    shelf.height = h;
    shelf.x = kPadding + w;
    pageFill_[target] += h;
    shelves_.push_back(shelf);
    page = target;
    x = kPadding;
    y = shelf.y;
    return true;
}

void GlyphAtlas::Rasterise(AtlasGlyph& glyph, int pixelSize) {
    FT_Face face = fonts_.FaceAtSize(glyph.source.font, pixelSize);
    if (face == nullptr) return;
    if (FT_Load_Glyph(face, glyph.source.glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // Leaves page at -1 for glyphs without ink; their advance still counts. The pitch test also
    // turns away bitmaps stored bottom-up, whose pitch is negative.
    if (width == 0 || height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < width) return;
    int page = -1;
    int x = 0;
    int y = 0;
    if (!Place(width, height, page, x, y)) {
        if (!reportedFull_) {
            Log::Warning("TEXT: glyph atlas full; glyphs first used from now on are not drawn");
            reportedFull_ = true;
        }
        return;
    }
    // Taken only after Place, which may add a page and so move the elements of pages_.
    AtlasPage& target = pages_[page];
    for (int row = 0; row < height; ++row) {
        std::memcpy(&target.pixels[static_cast<size_t>(y + row) * target.width + x],
                    bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, static_cast<size_t>(width));
    }
    target.dirty = true;
    glyph.page = page;
    glyph.x = x;
    glyph.y = y;
    glyph.width = width;
    glyph.height = height;
    const float pw = static_cast<float>(target.width);
    const float ph = static_cast<float>(target.height);
    glyph.u0 = static_cast<float>(x) / pw;
    glyph.v0 = static_cast<float>(y) / ph;
    glyph.u1 = static_cast<float>(x + width) / pw;
    glyph.v1 = static_cast<float>(y + height) / ph;
}

}  // namespace engine
