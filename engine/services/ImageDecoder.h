#pragma once
// Turns downloaded JPEG and PNG bytes into an RGBA picture. The bytes come from outside,
// so every failure returns an empty picture and says why; nothing else is decoded.
#include <cstddef>
#include <string>

#include "engine/core/PixelImage.h"

namespace engine {

class ImageDecoder {
public:
    // Larger pictures are refused before their pixels are allocated.
    static constexpr int kMaxDimension = 2048;
    // No single buffer of the decoder may be larger, whatever the data claims: a few bytes
    // of PNG can otherwise ask for gigabytes (a huge chunk length, a zlib bomb).
    static constexpr size_t kMaxAllocation = 64u * 1024u * 1024u;

    // An empty Image on failure, with the reason in *error when given.
    static PixelImage Decode(const void* data, size_t size, std::string* error = nullptr);
};

}  // namespace engine
