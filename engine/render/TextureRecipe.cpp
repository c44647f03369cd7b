/*
 * Reads a picture's settings from JSON and later makes the pixels from them. Describe ties each
 * JSON key to a field and its allowed range, FromJson loads through that table and checks the
 * size, and Generate hands the fields its kind needs to ProceduralTexture. Generate changes
 * nothing in the recipe.
 */
#include "engine/render/TextureRecipe.h"

#include "engine/core/Schema.h"
#include "engine/render/DataFileScope.h"
#include "engine/render/ProceduralTexture.h"

namespace engine {
namespace {

glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

ALLEY_TYPE(TextureRecipe)
void TextureRecipe::Describe(Schema<TextureRecipe>& s) {
    // A new setting needs an entry here to be read from JSON, and a use in Generate or options()
    // to have an effect. Ranges cover the counts and fractions; width and height have none because
    // FromJson checks them against an upper limit as well.
    s.field("kind", &TextureRecipe::kind)
        .field("width", &TextureRecipe::width)
        .field("height", &TextureRecipe::height)
        .field("colorA", &TextureRecipe::colorA)
        .field("colorB", &TextureRecipe::colorB)
        .field("cellsX", &TextureRecipe::cellsX, NumberRange::AtLeast(1))
        .field("cellsY", &TextureRecipe::cellsY, NumberRange::AtLeast(1))
        .field("count", &TextureRecipe::count, NumberRange::AtLeast(0))
        .field("vertical", &TextureRecipe::vertical)
        .field("seed", &TextureRecipe::seed)
        .field("brick", &TextureRecipe::brick)
        .field("mortar", &TextureRecipe::mortar)
        .field("window", &TextureRecipe::window)
        .field("litWindow", &TextureRecipe::litWindow)
        .field("frame", &TextureRecipe::frame)
        .field("brickRows", &TextureRecipe::brickRows, NumberRange::AtLeast(1))
        .field("bricksPerRow", &TextureRecipe::bricksPerRow, NumberRange::AtLeast(1))
        .field("windowColumns", &TextureRecipe::windowColumns, NumberRange::AtLeast(1))
        .field("windowRows", &TextureRecipe::windowRows, NumberRange::AtLeast(1))
        .field("litFraction", &TextureRecipe::litFraction, NumberRange::Between(0, 1))
        .field("door", &TextureRecipe::door)
        .field("doorColumn", &TextureRecipe::doorColumn)
        .field("asphalt", &TextureRecipe::asphalt)
        .field("mark", &TextureRecipe::mark)
        .field("lanes", &TextureRecipe::lanes, NumberRange::AtLeast(1))
        .field("dashes", &TextureRecipe::dashes, NumberRange::AtLeast(0))
        .field("lineWidth", &TextureRecipe::lineWidth, NumberRange::AtLeast(0))
        .field("edgeInset", &TextureRecipe::edgeInset, NumberRange::AtLeast(0))
        .field("repeat", &TextureRecipe::repeat)
        .field("smooth", &TextureRecipe::smooth)
        .field("mipmaps", &TextureRecipe::mipmaps);
}

TextureRecipe TextureRecipe::FromJson(const Json& json, const std::string& file) {
    DataFileScope scope(file);
    TextureRecipe recipe;
    FieldTraits<TextureRecipe>::Load(recipe, json, scope);
    // Checked here because a Solid recipe 9000 wide would otherwise load without complaint and
    // then give an empty picture, as the TextureData constructor refuses that size.
    if (recipe.width <= 0 || recipe.height <= 0 || recipe.width > TextureData::kMaxSide ||
        recipe.height > TextureData::kMaxSide) {
        scope.Fail("texture size must be 1.." + std::to_string(TextureData::kMaxSide) + " on each side");
    }
    return recipe;
}

// Each call makes the picture anew and keeps no copy, so a caller that needs it again should hold
// on to the result.
TextureData TextureRecipe::Generate() const {
    // A negative seed wraps round instead of failing: -1 becomes 4294967295.
    const uint32_t s = static_cast<uint32_t>(seed);
    switch (kind) {
        case TextureKind::Solid: return TextureData(width, height, Vec(colorA));
        case TextureKind::Checker:
            return ProceduralTexture::Checker(width, height, cellsX, cellsY, Vec(colorA), Vec(colorB));
        case TextureKind::Stripes: return ProceduralTexture::Stripes(width, height, count, Vec(colorA), Vec(colorB), vertical);
        // The grid is set by cellsX alone; cellsY has no effect on this kind.
        case TextureKind::Noise: return ProceduralTexture::Noise(width, height, cellsX, Vec(colorA), Vec(colorB), s);
        case TextureKind::Sky: return ProceduralTexture::SkyGradient(width, height, Vec(colorA), Vec(colorB));
        // FacadeStyle is filled by hand, field by field, so a setting added to both types must
        // also be copied here or the style's own default stays in force. Road works the same way.
        case TextureKind::Facade: {
            FacadeStyle style;
            style.width = width;
            style.height = height;
            style.brick = Vec(brick);
            style.mortar = Vec(mortar);
            style.window = Vec(window);
            style.litWindow = Vec(litWindow);
            style.frame = Vec(frame);
            style.brickRows = brickRows;
            style.bricksPerRow = bricksPerRow;
            style.windowColumns = windowColumns;
            style.windowRows = windowRows;
            style.litFraction = litFraction;
            style.door = Vec(door);
            style.doorColumn = doorColumn;
            style.seed = s;
            return ProceduralTexture::Facade(style);
        }
        case TextureKind::Road: {
            RoadStyle style;
            style.width = width;
            style.height = height;
            style.asphalt = Vec(asphalt);
            style.mark = Vec(mark);
            style.lanes = lanes;
            style.dashes = dashes;
            style.lineWidth = lineWidth;
            style.edgeInset = edgeInset;
            style.seed = s;
            return ProceduralTexture::Road(style);
        }
    }
    // Reached only when kind holds a value outside the enum. The switch has no default, which lets
    // compilers warn when a new kind is not handled.
    return TextureData{};
}

}  // namespace engine
