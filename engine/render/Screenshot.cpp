/*
 * Draws a frame into a temporary offscreen target, reads it back and encodes it as a PNG. Capture
 * goes through WritePng, which also takes pictures made elsewhere.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderTarget.h"

// Kept private to this file so no other module's copy of the encoder can collide with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool Screenshot::WritePng(const std::string& path, const TextureData& picture) {
    if (picture.empty()) {
        Log::Warning("RENDER: no picture to write to " + path);
        return false;
    }
    // The encoder takes 4 channels and a row stride in bytes, so a 1280 pixel row is 5120 bytes.
    // It returns 0 on failure.
    if (stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.pixels.data(), picture.width * 4) == 0) {
        Log::Warning("RENDER: cannot write screenshot " + path);
        return false;
    }
    Log::Info("RENDER: screenshot " + path);
    return true;
}

bool Screenshot::Capture(GlRenderer& renderer, const RenderFrame& frame, const std::string& path, int width,
                         int height) {
    // Local to the call, so its GL objects are freed on each return path, while the context must
    // still be current.
    RenderTarget target;
    if (!target.Create(width, height)) return false;
    renderer.Render(frame, target);
    return WritePng(path, target.ReadPixels());
}

}  // namespace engine
