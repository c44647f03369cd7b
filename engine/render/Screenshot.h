#pragma once
// Pictures of the game as PNG files: a frame drawn offscreen at a fixed size (1280x720
// for --screenshot, whatever the window's size), read back and written out.
#include <string>

#include "engine/render/RenderFrame.h"
#include "engine/render/TextureData.h"

namespace engine {

class GlRenderer;

class Screenshot {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    // Writes the picture as a PNG; false (and a log line) when it is empty or the file
    // cannot be written.
    static bool WritePng(const std::string& path, const TextureData& picture);
    // Draws the frame offscreen at the size and writes it; false on any failure.
    static bool Capture(GlRenderer& renderer, const RenderFrame& frame, const std::string& path,
                        int width = kWidth, int height = kHeight);
};

}  // namespace engine
