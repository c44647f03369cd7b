#pragma once
// A picture on the CPU: 8-bit RGBA rows, top row first. Procedural textures are made
// into one; downloaded pictures are decoded into one. An empty one draws as nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class TextureData {
public:
    // Pictures larger than this on either side are refused: a small download must not
    // be able to ask for gigabytes once decoded.
    static constexpr int kMaxSide = 8192;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    TextureData() = default;
    // A picture of the size filled with one colour (components 0..1).
    TextureData(int width, int height, const glm::vec4& fill = glm::vec4(1.0f));

    // True when it holds no picture or its pixel count does not match its size.
    bool empty() const;

    void SetPixel(int x, int y, const glm::vec4& colour);
    glm::vec4 GetPixel(int x, int y) const;

    // Decodes PNG or JPEG bytes. Bad, truncated or oversized data gives an empty picture
    // and one log line.
    static TextureData Decode(const uint8_t* data, size_t size);
};

}  // namespace engine
