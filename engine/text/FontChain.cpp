/*
 * Finds font files through fontconfig, opens them with FreeType and answers glyph queries from the
 * resulting list. AddFamily and AddLanguage only settle on a path and face index; AddFile does the
 * opening, and the order of successful adds is the fallback order. Find walks that order once per
 * codepoint and caches the answer, misses included, which is why AddFile has to drop cached
 * misses. Advances and kerning are kept in design units and turned into pixels by Scale, so one
 * cached entry serves every size. The chain owns the faces it hands out.
 */
#include "engine/text/FontChain.h"

#include <cstdlib>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/core/Log.h"

namespace engine {

// One opened face. pixelSize is the size last set on the face by FaceAtSize; 0 means none has been
// set yet.
struct FontChain::Font {
    std::string path;
    int faceIndex = 0;
    std::string family;
    FT_Face face = nullptr;
    int pixelSize = 0;
    float unitsPerEm = 1.0f;
    bool hasKerning = false;
};

namespace {

// Random codepoints (fuzzed or downloaded text) must not grow the lookup cache forever.
constexpr size_t kMaxCachedCodepoints = 1 << 16;
// Returned by reference for an index out of range, so it has to outlive the call.
const std::string kEmpty;

// The static initialiser runs once, so a failed start is remembered and not tried again.
bool FontconfigReady() {
    static const bool ready = [] {
        if (FcInit() != FcTrue) return false;
        // fontconfig holds its configuration through offsets that leak checkers cannot
        // follow; handing it back at exit keeps sanitizer runs clean.
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ready;
}

struct FontFile {
    std::string path;
    int index = 0;
};

// The string fontconfig returns belongs to the pattern, so it is copied into out before the caller
// destroys that pattern. A pattern without an index leaves face 0.
bool FileOf(FcPattern* font, FontFile& out) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return false;
    out.path = reinterpret_cast<const char*>(file);
    out.index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &out.index);
    return true;
}

// A font can list several family names, for instance one per language, so each is compared,
// ignoring case.
bool HasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    }
    return false;
}

// The language set still belongs to the pattern and must not be destroyed here. Anything short of
// a different language counts, so a match that differs only in territory is accepted.
bool SupportsLanguage(FcPattern* font, const FcChar8* language) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
    // "zh" is supported by a font that covers zh-cn or zh-tw.
    return FcLangSetHasLang(langs, language) != FcLangDifferentLang;
}

// FcFontMatch and FcFontSort expect a pattern that has been through both substitutions, so this
// runs before either.
void Prepare(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
}

}  // namespace

// If FreeType fails, library_ stays null; AddFile then refuses every font and the chain stays
// empty.
FontChain::FontChain() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("TEXT: FreeType could not start; text will not be drawn");
        return;
    }
    library_ = library;
}

// Faces go before the library: FT_Done_FreeType also destroys faces still open, so the reverse
// order would release them twice.
FontChain::~FontChain() {
    for (auto& font : fonts_) FT_Done_Face(font->face);
    if (library_ != nullptr) FT_Done_FreeType(library_);
}

// The order of calls sets the priority. Results are ignored, so a font that is not installed just
// leaves the chain shorter.
std::unique_ptr<FontChain> FontChain::CreateDefault() {
    auto chain = std::make_unique<FontChain>();
    chain->AddFamily("DejaVu Sans");
    for (std::string_view language : kLanguages) chain->AddLanguage(std::string(language));
    chain->AddFamily("Droid Sans Fallback");
    return chain;
}

// The face index is part of the identity because one collection file can hold several fonts.
bool FontChain::Contains(const std::string& path, int faceIndex) const {
    for (const auto& font : fonts_) {
        if (font->path == path && font->faceIndex == faceIndex) return true;
    }
    return false;
}

bool FontChain::AddFile(const std::string& path, int faceIndex) {
    if (library_ == nullptr) return false;
    if (Contains(path, faceIndex)) return true;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), faceIndex, &face) != 0) {
        Log::Warning("TEXT: cannot open font '" + path + "'");
        return false;
    }
    // The Unicode charmap must be selected for Find to look glyphs up by codepoint. On failure the
    // face is closed here, since no Font owns it yet.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || !FT_IS_SCALABLE(face)) {
        Log::Warning("TEXT: font '" + path + "' has no scalable Unicode glyphs");
        FT_Done_Face(face);
        return false;
    }
    auto font = std::make_unique<Font>();
    font->path = path;
    font->faceIndex = faceIndex;
    font->family = face->family_name != nullptr ? face->family_name : "";
    font->face = face;
    // The fallback of 1 keeps Scale from dividing by zero.
    font->unitsPerEm = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1.0f;
    font->hasKerning = FT_HAS_KERNING(face);
    fonts_.push_back(std::move(font));
    // A new font can only fill codepoints that were missing.
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Found entries stay right because the new font goes last and cannot outrank them. Misses
        // are erased so that the next Find searches again.
        it = it->second.found ? std::next(it) : cache_.erase(it);
    }
    return true;
}

bool FontChain::AddFamily(const std::string& family) {
    if (!FontconfigReady()) {
        Log::Warning("TEXT: fontconfig could not start; font '" + family + "' not found");
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    Prepare(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FontFile file;
    // fontconfig always answers with its closest font; only the named family will do.
    const bool found = match != nullptr && HasFamily(match, family) && FileOf(match, file);
    // file holds its own copy of the path by now, so both patterns can go.
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (!found) {
        Log::Warning("TEXT: font '" + family + "' not found");
        return false;
    }
    return AddFile(file.path, file.index);
}

bool FontChain::AddLanguage(const std::string& language) {
    if (!FontconfigReady()) {
        Log::Warning("TEXT: fontconfig could not start; no font for language '" + language + "'");
        return false;
    }
    const auto* lang = reinterpret_cast<const FcChar8*>(language.c_str());
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, lang);
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    // The pattern keeps its own copy of the language set, so this one is released at once.
    FcLangSetDestroy(langs);
    Prepare(pattern);
    FcResult result = FcResultNoMatch;
    // FcTrue trims fonts that add no characters beyond those earlier in the sorted list.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FontFile file;
    bool found = false;
    // The best match may not cover the language at all (DejaVu Sans for "zh").
    for (int i = 0; sorted != nullptr && i < sorted->nfont && !found; ++i) {
        found = SupportsLanguage(sorted->fonts[i], lang) && FileOf(sorted->fonts[i], file);
    }
    if (sorted != nullptr) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    if (!found) {
        Log::Warning("TEXT: no font for language '" + language + "'");
        return false;
    }
    return AddFile(file.path, file.index);
}

const std::string& FontChain::fontPath(int font) const {
    return font >= 0 && font < fontCount() ? fonts_[font]->path : kEmpty;
}

const std::string& FontChain::fontFamily(int font) const {
    return font >= 0 && font < fontCount() ? fonts_[font]->family : kEmpty;
}

// Returns by value, so emptying the full cache cannot invalidate a result a caller still holds.
// Entries dropped that way are simply looked up again.
GlyphSource FontChain::Find(char32_t codepoint) {
    if (auto it = cache_.find(codepoint); it != cache_.end()) return it->second;
    if (cache_.size() >= kMaxCachedCodepoints) cache_.clear();
    GlyphSource source;
    for (int i = 0; i < fontCount() && !source.found; ++i) {
        const FT_UInt glyph = FT_Get_Char_Index(fonts_[i]->face, codepoint);
        if (glyph != 0) {
            source.font = i;
            source.glyphIndex = glyph;
            source.found = true;
        }
    }
    // glyphIndex is still 0 here, which selects the first font's missing-glyph box, and the box's
    // advance is read below like any other.
    if (!source.found && fontCount() > 0) source.font = 0;
    if (source.font >= 0) {
        FT_Fixed advance = 0;
        // FT_LOAD_NO_SCALE gives design units whatever size FaceAtSize last set. On failure the
        // advance stays 0.
        if (FT_Get_Advance(fonts_[source.font]->face, source.glyphIndex, FT_LOAD_NO_SCALE, &advance) == 0) {
            source.advanceUnits = static_cast<int32_t>(advance);
        }
    }
    cache_.emplace(codepoint, source);
    return source;
}

// With 2048 units per em at 16 pixels the scale is 1/128, so an advance of 1024 units becomes 8
// pixels. A font of -1 gives 0, which makes glyphs without a source zero wide.
float FontChain::Scale(int font, int pixelSize) const {
    if (font < 0 || font >= fontCount()) return 0.0f;
    return static_cast<float>(pixelSize) / fonts_[font]->unitsPerEm;
}

// Glyph indices mean something only within their own font, so a pair that spans two fonts gets no
// kerning.
int32_t FontChain::KerningUnits(const GlyphSource& left, const GlyphSource& right) const {
    if (left.font != right.font || left.font < 0 || left.font >= fontCount()) return 0;
    const Font& font = *fonts_[left.font];
    if (!font.hasKerning) return 0;
    FT_Vector kerning{};
    if (FT_Get_Kerning(font.face, left.glyphIndex, right.glyphIndex, FT_KERNING_UNSCALED, &kerning) != 0) return 0;
    return static_cast<int32_t>(kerning.x);
}

float FontChain::Ascender(int pixelSize) const {
    return fonts_.empty() ? 0.0f : fonts_[0]->face->ascender * Scale(0, pixelSize);
}

float FontChain::Descender(int pixelSize) const {
    return fonts_.empty() ? 0.0f : fonts_[0]->face->descender * Scale(0, pixelSize);
}

float FontChain::LineHeight(int pixelSize) const {
    return fonts_.empty() ? 0.0f : fonts_[0]->face->height * Scale(0, pixelSize);
}

// The face is shared: a later call with another size changes the one returned earlier, so
// rasterise before asking again. pixelSize is recorded only after FreeType accepts it, so a failed
// size is tried again next time.
FT_FaceRec_* FontChain::FaceAtSize(int font, int pixelSize) {
    if (font < 0 || font >= fontCount()) return nullptr;
    Font& f = *fonts_[font];
    if (f.pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
        f.pixelSize = pixelSize;
    }
    return f.face;
}

}  // namespace engine
