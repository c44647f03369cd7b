// Downloaded bytes into the picture decoder: it must return either a whole picture within
// its size limit or an empty one with a reason, and never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const engine::PixelImage image = engine::ImageDecoder::Decode(data, size, &error);
    if (image.empty()) {
        if (error.empty() || image.width != 0 || image.height != 0) __builtin_trap();
        return 0;
    }
    const int limit = engine::ImageDecoder::kMaxDimension;
    if (!error.empty() || image.width <= 0 || image.height <= 0 || image.width > limit || image.height > limit) {
        __builtin_trap();
    }
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        __builtin_trap();
    }
    return 0;
}
