#pragma once
// Where a picture is drawn: the window's framebuffer or an offscreen colour and depth
// buffer (screenshots, tests). Needs a current GL context for everything but the size.
#include "engine/render/TextureData.h"

namespace engine {

class RenderTarget {
public:
    // The window's own framebuffer at its drawable size.
    static RenderTarget Screen(int width, int height);

    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes an offscreen target of the size; false (and a log line) when GL refuses it.
    bool Create(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned int framebuffer() const { return framebuffer_; }
    bool usable() const { return width_ > 0 && height_ > 0 && (framebuffer_ != 0 || screen_); }

    // Reads back what was drawn, top row first; empty when nothing can be read.
    TextureData ReadPixels() const;

private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    bool screen_ = false;
    unsigned int framebuffer_ = 0;
    unsigned int colour_ = 0;
    unsigned int depth_ = 0;
};

}  // namespace engine
