/*
 * Stores, edits and decodes 8-bit RGBA pictures. Failure is shown by an empty picture rather than
 * an exception: the constructor refuses bad sizes that way, and Decode does so after logging a
 * warning. Pixel access checks empty() first, because the public fields can be changed out of
 * step.
 */
#include "engine/render/TextureData.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"

// Kept private to this file so no other module's copy of the decoder can collide with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 8192
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
// Clamping comes before the cast, which is undefined for values out of range. Adding 0.5 rounds to
// nearest, so 0.5 becomes 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// A size outside 1..kMaxSide leaves width, height and pixels at their empty defaults.
TextureData::TextureData(int w, int h, const glm::vec4& fill) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
    width = w;
    height = h;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::copy(rgba, rgba + 4, pixels.begin() + static_cast<std::ptrdiff_t>(i));
}

bool TextureData::empty() const {
    return width <= 0 || height <= 0 ||
           pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

void TextureData::SetPixel(int x, int y, const glm::vec4& colour) {
    if (empty() || x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(colour.r);
    p[1] = ToByte(colour.g);
    p[2] = ToByte(colour.b);
    p[3] = ToByte(colour.a);
}

// Outside the picture this reads as transparent black, and SetPixel ignores the write.
glm::vec4 TextureData::GetPixel(int x, int y) const {
    if (empty() || x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

TextureData TextureData::Decode(const uint8_t* data, size_t size) {
    // The decoder takes its length as an int, so a larger size would not survive the cast below.
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) {
        Log::Warning("TEXTURE: no picture data");
        return TextureData{};
    }
    const int length = static_cast<int>(size);
    int w = 0;
    int h = 0;
    int channels = 0;
    // Reads just the header, so the size can be refused before memory for the whole picture is
    // taken.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        Log::Warning(std::string("TEXTURE: cannot decode picture (") + stbi_failure_reason() + ")");
        return TextureData{};
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Log::Warning("TEXTURE: picture too large (" + std::to_string(w) + "x" + std::to_string(h) + ")");
        return TextureData{};
    }
    // The final 4 asks for RGBA whatever the file holds. channels still reports the file's own
    // count, so it must not be used to size the copy.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (decoded == nullptr) {
        Log::Warning(std::string("TEXTURE: cannot decode picture (") + stbi_failure_reason() + ")");
        return TextureData{};
    }
    TextureData out;
    out.width = w;
    out.height = h;
    // The decoder owns its buffer, so the pixels are copied out before it is freed.
    out.pixels.assign(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(decoded);
    return out;
}

}  // namespace engine
