#pragma once
// The font chain and glyph atlas every label of the game shares: the UI lays text out
// with them and the renderer uploads the atlas pages. Created on first use.
#include "engine/text/FontChain.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

class DefaultFonts {
public:
    static FontChain& Chain();
    static GlyphAtlas& Atlas();
};

}  // namespace engine
