#pragma once
// A picture made at run time (a decoded download, a RawImage's texture): 8-bit RGBA, rows
// from the top, no padding. A RawImage shows another picture when its shared pointer is
// replaced; the renderer uploads each one it has not seen.
#include <cstdint>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // Nothing to draw: no size, or fewer bytes than the size needs.
    bool empty() const {
        return width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    }
};

}  // namespace engine
