#pragma once
// How a surface looks: a colour, optionally multiplied by a texture, lit by the sun or
// not, opaque or blended.
#include <glm/glm.hpp>

#include "engine/render/RenderHandles.h"

namespace engine {

struct Material {
    glm::vec4 colour{1.0f};
    TextureHandle texture;              // none: the colour alone
    glm::vec2 tiling{1.0f, 1.0f};       // texture repeats across each face
    bool lit = true;                    // false: full colour, no sun or shadow (sky, signs)
    bool transparent = false;           // blended, drawn after opaque things, back to front
    bool castShadows = true;
    bool receiveShadows = true;
    bool doubleSided = false;
};

}  // namespace engine
