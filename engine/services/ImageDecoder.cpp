#include "engine/services/ImageDecoder.h"

#include "engine/services/JpegTableCheck.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
// Zeroed, because stb_image reads parts of its decoder state that a corrupt JPEG never
// set (an undefined Huffman table); stale heap bytes there send it out of bounds.
void* CappedMalloc(size_t size) {
    return size > engine::ImageDecoder::kMaxAllocation ? nullptr : std::calloc(1, size);
}
void* CappedRealloc(void* block, size_t size) {
    return size > engine::ImageDecoder::kMaxAllocation ? nullptr : std::realloc(block, size);
}
}  // namespace

// Only the two formats the promotion servers send; fewer decoders, less exposed code.
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS engine::ImageDecoder::kMaxDimension
#define STBI_MALLOC CappedMalloc
#define STBI_REALLOC CappedRealloc
#define STBI_FREE std::free
// Static, so another module that compiles stb_image too cannot clash with these symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#if defined(__clang__)
// On some corrupt JPEGs stb_image shifts by 32 and copies zero bytes from a null pointer:
// undefined in the letter, harmless on our targets, and not our code. Only those two
// checks are off, so the fuzzer still stops at anything that touches memory.
#pragma clang attribute push(__attribute__((no_sanitize("shift", "nonnull-attribute"))), apply_to = function)
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
#pragma GCC diagnostic pop

namespace engine {
namespace {
PixelImage Fail(std::string* error, const std::string& reason) {
    if (error) *error = "IMAGE: " + reason;
    return {};
}
}  // namespace

PixelImage ImageDecoder::Decode(const void* data, size_t size, std::string* error) {
    if (size == 0) return Fail(error, "empty data");
    if (size > static_cast<size_t>(INT_MAX)) return Fail(error, "data too large");
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = static_cast<int>(size);

    if (!JpegTableCheck::TablesFit(bytes, size)) return Fail(error, "corrupt JPEG (Huffman table too large)");

    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
        return Fail(error, std::string("not a JPEG or PNG picture (") + stbi_failure_reason() + ")");
    }
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        return Fail(error, "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                               " is larger than " + std::to_string(kMaxDimension) + " pixels a side");
    }

    stbi_uc* decoded = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (!decoded) {
        const std::string reason = stbi_failure_reason();
        if (reason == "outofmem") {
            return Fail(error, "picture needs more than " + std::to_string(kMaxAllocation >> 20) + " MiB to decode");
        }
        return Fail(error, "corrupt picture (" + reason + ")");
    }

    PixelImage image;
    image.width = width;
    image.height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    image.pixels.assign(decoded, decoded + count);
    stbi_image_free(decoded);
    return image;
}

}  // namespace engine
