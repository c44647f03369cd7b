/*
 * Builds pixel patterns and encodes them as PNG, JPEG or BMP into strings. The stb_image_write
 * functions are compiled in here as static, so they cannot clash with another copy in the same
 * program.
 */
#include "tests/engine/services/TestPictures.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::test {
namespace {
// The writer may deliver one picture in several pieces, so each is added to the string that
// context points to.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

std::vector<uint8_t> Gradient(int width, int height, int channels) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * channels));
    // The cast keeps the low 8 bits: byte 7 is 270, stored as 14. As 37 is odd, values repeat only
    // after 256 bytes.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 + 11);
    return pixels;
}

std::string EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
    std::string out;
    // The last argument is the row stride in bytes; rows are packed without padding.
    stbi_write_png_to_func(Append, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

std::string EncodeJpeg(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
    std::string out;
    stbi_write_jpg_to_func(Append, &out, width, height, channels, pixels.data(), 95);
    return out;
}

std::string EncodeBmp(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
    std::string out;
    stbi_write_bmp_to_func(Append, &out, width, height, channels, pixels.data());
    return out;
}

}  // namespace engine::test
