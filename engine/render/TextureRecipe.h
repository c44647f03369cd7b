#pragma once
// How to make one of the game's pictures, as written in content/textures/<name>.json:
// a kind and the settings that kind reads (the others are ignored). Unknown keys and
// wrong types fail the load with file and path, like every content file.
#include <array>
#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/TextureData.h"
#include "engine/render/TextureOptions.h"

namespace engine {

enum class TextureKind { Solid, Checker, Stripes, Facade, Noise, Road, Sky };

inline constexpr auto EnumEntries(TextureKind) {
    return std::array{std::pair{"Solid", TextureKind::Solid},   std::pair{"Checker", TextureKind::Checker},
                      std::pair{"Stripes", TextureKind::Stripes}, std::pair{"Facade", TextureKind::Facade},
                      std::pair{"Noise", TextureKind::Noise},   std::pair{"Road", TextureKind::Road},
                      std::pair{"Sky", TextureKind::Sky}};
}

class TextureRecipe {
    ALLEY_RECORD(TextureRecipe)

public:
    TextureKind kind = TextureKind::Solid;
    int width = 64;
    int height = 64;
    // Solid: colorA. Checker, Stripes, Noise: colorA and colorB. Sky: colorA at the top
    // to colorB at the horizon.
    Color colorA{1.0f, 1.0f, 1.0f, 1.0f};
    Color colorB{0.0f, 0.0f, 0.0f, 1.0f};
    int cellsX = 8;             // Checker cells across; Noise's coarse grid
    int cellsY = 8;             // Checker cells down
    int count = 4;              // Stripes: bands of each colour
    bool vertical = false;      // Stripes run top to bottom
    int seed = 1;               // Facade's lit windows, Noise, Road's grit
    // Facade
    Color brick{0.55f, 0.27f, 0.20f, 1.0f};
    Color mortar{0.72f, 0.68f, 0.62f, 1.0f};
    Color window{0.10f, 0.12f, 0.16f, 1.0f};
    Color litWindow{0.95f, 0.85f, 0.55f, 1.0f};
    Color frame{0.85f, 0.85f, 0.80f, 1.0f};
    int brickRows = 32;
    int bricksPerRow = 8;
    int windowColumns = 3;
    int windowRows = 3;
    float litFraction = 0.3f;
    Color door{0.30f, 0.18f, 0.10f, 1.0f};
    int doorColumn = -1;        // the ground floor's window in this column is a door
    // Road
    Color asphalt{0.22f, 0.22f, 0.24f, 1.0f};
    Color mark{0.92f, 0.92f, 0.85f, 1.0f};
    int lanes = 2;
    int dashes = 4;
    float lineWidth = 0.03f;
    float edgeInset = 0.06f;
    // Sampling
    bool repeat = true;
    bool smooth = true;
    bool mipmaps = true;

    TextureData Generate() const;
    TextureOptions options() const { return {repeat, smooth, mipmaps}; }

    // Reads a recipe; throws ContentError naming file and path on anything unknown or mistyped.
    static TextureRecipe FromJson(const Json& json, const std::string& file);
};

}  // namespace engine
