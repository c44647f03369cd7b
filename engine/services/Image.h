#pragma once
// A decoded picture: 8-bit RGBA, rows from the top, no padding.
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return pixels.empty(); }
};

}  // namespace engine
