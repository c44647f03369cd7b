/*
 * Atlas() calls Chain() while constructing, so the chain exists first and is destroyed after the
 * atlas.
 */
#include "engine/text/DefaultFonts.h"

#include <memory>

namespace engine {

FontChain& DefaultFonts::Chain() {
    static const std::unique_ptr<FontChain> chain = FontChain::CreateDefault();
    return *chain;
}

GlyphAtlas& DefaultFonts::Atlas() {
    static GlyphAtlas atlas(Chain());
    return atlas;
}

}  // namespace engine
