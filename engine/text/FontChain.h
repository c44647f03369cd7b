#pragma once
// The fonts text is drawn with, in fallback order: each codepoint is drawn from the first
// font of the chain that has a glyph for it. Fonts are found through fontconfig and opened
// with FreeType; a font that cannot be found or opened logs one line and is left out.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

// Where one codepoint's glyph comes from. A codepoint no font has is drawn as the first
// font's missing-glyph box (glyph 0), so the gap shows; font is -1 only for an empty chain.
struct GlyphSource {
    int font = -1;
    uint32_t glyphIndex = 0;
    // Horizontal advance in the font's design units.
    int32_t advanceUnits = 0;
    bool found = false;
};

class FontChain {
public:
    // The nine interface languages, by ISO 639-1 code.
    static constexpr std::string_view kLanguages[] = {"en", "zh", "tr", "ru", "ar", "es", "vi", "id", "ja"};

    FontChain();
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // DejaVu Sans first (Latin, Cyrillic, Vietnamese, Arabic), then fontconfig's best font
    // for each language that the chain does not hold yet, then Droid Sans Fallback, which
    // fontconfig does not offer for Chinese when DejaVu Sans matches first.
    static std::unique_ptr<FontChain> CreateDefault();

    // Each returns false (and logs one line) when nothing was added; a font already in the
    // chain is not added twice.
    bool AddFile(const std::string& path, int faceIndex = 0);
    // The installed font whose family is exactly this name.
    bool AddFamily(const std::string& family);
    // The first font in fontconfig's preference order that supports this language.
    bool AddLanguage(const std::string& language);

    int fontCount() const { return static_cast<int>(fonts_.size()); }
    const std::string& fontPath(int font) const;
    const std::string& fontFamily(int font) const;

    // The first font that has the codepoint; cached.
    GlyphSource Find(char32_t codepoint);
    bool Has(char32_t codepoint) { return Find(codepoint).found; }

    // Pixels per design unit of a font at a pixel size (the em square is pixelSize tall).
    float Scale(int font, int pixelSize) const;
    // Kerning between two glyphs of the same font in design units; 0 across fonts.
    int32_t KerningUnits(const GlyphSource& left, const GlyphSource& right) const;

    // Line metrics of the chain's first font, in pixels at pixelSize; 0 for an empty chain.
    float Ascender(int pixelSize) const;
    float Descender(int pixelSize) const;  // negative: below the baseline
    float LineHeight(int pixelSize) const;

    // The FreeType face of a font, set to pixelSize, for rasterising.
    FT_FaceRec_* FaceAtSize(int font, int pixelSize);

private:
    struct Font;
    bool Contains(const std::string& path, int faceIndex) const;

    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::unique_ptr<Font>> fonts_;
    std::unordered_map<char32_t, GlyphSource> cache_;
};

}  // namespace engine
