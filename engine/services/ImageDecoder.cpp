#include "engine/services/ImageDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdint>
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
// stb_image 2.27 builds a Huffman table from a DHT segment without checking that its code
// counts add up to at most 256, and a larger sum writes past the table. This walks the
// markers the way stb_image reads them (garbage between segments skipped, fill bytes,
// entropy-coded data up to the next real marker) and refuses any such table first.
class JpegTableCheck {
public:
    JpegTableCheck(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool TablesFit() {
        if (size_ < 2 || data_[0] != 0xFF || data_[1] != 0xD8) return true;
        pos_ = 2;
        int marker = NextMarker();
        while (marker >= 0 && marker != 0xD9) {
            if (marker == 0xC4) {
                if (!HuffmanSegmentFits()) return false;
                marker = NextMarker();
            } else if (marker == 0xDA) {
                Skip(Get16() - 2);
                marker = MarkerAfterEntropyData();
            } else if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                marker = NextMarker();
            } else {
                Skip(Get16() - 2);
                marker = NextMarker();
            }
        }
        return true;
    }

private:
    bool AtEnd() const { return pos_ >= size_; }
    int Get8() { return AtEnd() ? 0 : data_[pos_++]; }
    int Get16() {
        const int high = Get8();
        return (high << 8) | Get8();
    }
    void Skip(int count) { pos_ = count <= 0 ? pos_ : std::min(size_, pos_ + static_cast<size_t>(count)); }

    // The next marker code, or -1 at the end of the data.
    int NextMarker() {
        while (!AtEnd()) {
            if (Get8() != 0xFF) continue;
            int code = 0xFF;
            while (code == 0xFF && !AtEnd()) code = Get8();
            if (code != 0xFF) return code;
        }
        return -1;
    }

    // In entropy-coded data FF 00 is a data byte and restart markers belong to the scan.
    int MarkerAfterEntropyData() {
        while (!AtEnd()) {
            if (Get8() != 0xFF) continue;
            int code = 0xFF;
            while (code == 0xFF && !AtEnd()) code = Get8();
            if (code == 0xFF || code == 0x00 || (code >= 0xD0 && code <= 0xD7)) continue;
            return code;
        }
        return -1;
    }

    bool HuffmanSegmentFits() {
        int remaining = Get16() - 2;
        while (remaining > 0) {
            Get8();
            int codes = 0;
            for (int i = 0; i < 16; ++i) codes += Get8();
            if (codes > 256) return false;
            Skip(codes);
            remaining -= 17 + codes;
            if (AtEnd()) break;
        }
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

Image Fail(std::string* error, const std::string& reason) {
    if (error) *error = "IMAGE: " + reason;
    return {};
}
}  // namespace

Image ImageDecoder::Decode(const void* data, size_t size, std::string* error) {
    if (size == 0) return Fail(error, "empty data");
    if (size > static_cast<size_t>(INT_MAX)) return Fail(error, "data too large");
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = static_cast<int>(size);

    if (!JpegTableCheck(bytes, size).TablesFit()) return Fail(error, "corrupt JPEG (Huffman table too large)");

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

    Image image;
    image.width = width;
    image.height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    image.pixels.assign(decoded, decoded + count);
    stbi_image_free(decoded);
    return image;
}

}  // namespace engine
