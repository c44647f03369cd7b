#pragma once
// Rasterised glyphs packed into single-channel (coverage) bitmaps. A glyph is drawn once
// per pixel size, the first time text asks for it; a page that gained glyphs is marked
// dirty until the renderer has uploaded it. Pages never move or shrink, so a glyph's
// page and UV rect stay valid for the atlas's lifetime.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text/FontChain.h"

namespace engine {

struct AtlasGlyph {
    // Page holding the bitmap; -1 for glyphs with no ink (space) or that did not fit.
    int page = -1;
    // Bitmap rect in the page, in pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // From the pen position on the baseline to the bitmap's left edge and top edge (up).
    int bearingX = 0;
    int bearingY = 0;
    // Pen advance in pixels, before kerning.
    float advance = 0.0f;
    // The bitmap rect in the page's texture coordinates (v grows downwards).
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    // False when no font of the chain has the codepoint (the missing-glyph box is drawn).
    bool found = false;
    GlyphSource source;
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    // One byte of coverage per pixel, row by row from the top.
    std::vector<uint8_t> pixels;
    // Set when glyphs were added since the renderer last called MarkClean.
    bool dirty = false;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 8;
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;

    explicit GlyphAtlas(FontChain& fonts);

    // The glyph of a codepoint at a pixel size (clamped to kMinPixelSize..kMaxPixelSize),
    // rasterised on first use. The reference stays valid for the atlas's lifetime.
    const AtlasGlyph& Get(char32_t codepoint, int pixelSize);

    FontChain& fonts() { return fonts_; }
    const std::vector<AtlasPage>& pages() const { return pages_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    // True while any page is dirty.
    bool dirty() const;
    void MarkClean(int page);

    static int ClampPixelSize(int pixelSize);

private:
    struct Shelf {
        int page = 0;
        int y = 0;
        int height = 0;
        int x = 0;
    };

    bool Place(int width, int height, int& page, int& x, int& y);
    void Rasterise(AtlasGlyph& glyph, int pixelSize);

    FontChain& fonts_;
    std::vector<AtlasPage> pages_;
    std::vector<Shelf> shelves_;
    std::vector<int> pageFill_;  // first free row of each page
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    bool reportedFull_ = false;
};

}  // namespace engine
