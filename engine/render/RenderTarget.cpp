/*
 * Holds a drawing destination that is either the window's framebuffer, known only by its size, or
 * an offscreen framebuffer whose GL names the object owns. Create builds the colour and depth
 * storage, a renderer draws into it, and ReadPixels copies the colour back to memory. The
 * destructor, move assignment and Create all free the old names through Release, so one target can
 * be created again or moved without leaking.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {

// Negative sizes become 0, which makes usable() false: Screen(-5, 600) has width 0 and reads back
// as an empty picture. framebuffer_ stays 0, the name GL gives the default framebuffer.
RenderTarget RenderTarget::Screen(int width, int height) {
    RenderTarget t;
    t.width_ = std::max(width, 0);
    t.height_ = std::max(height, 0);
    t.screen_ = true;
    return t;
}

RenderTarget::~RenderTarget() { Release(); }

// The members' default values are in place before the body runs, so the Release inside the
// assignment finds only zeros and deletes nothing.
RenderTarget::RenderTarget(RenderTarget&& other) noexcept { *this = std::move(other); }

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        // Must come before the names are overwritten, or the old objects would leak. The exchanges
        // then leave other zeroed, so its destructor deletes nothing.
        Release();
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        screen_ = std::exchange(other.screen_, false);
        framebuffer_ = std::exchange(other.framebuffer_, 0u);
        colour_ = std::exchange(other.colour_, 0u);
        depth_ = std::exchange(other.depth_, 0u);
    }
    return *this;
}

void RenderTarget::Release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    // Zeroing the names makes a second Release harmless.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
    screen_ = false;
}

bool RenderTarget::Create(int width, int height) {
    // The old contents go even when the new size is then refused, so a failed Create leaves an
    // unusable target, not the former one.
    Release();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Warning("RENDER: cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " target");
        return false;
    }
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Asks about the framebuffer bound at this moment, so it has to run before the unbinding
    // below.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        Log::Warning("RENDER: offscreen target incomplete (status " + std::to_string(status) + ")");
        return false;
    }
    // The size is stored only on success; until then usable() stays false.
    width_ = width;
    height_ = height;
    return true;
}

TextureData RenderTarget::ReadPixels() const {
    if (!usable()) return TextureData{};
    TextureData image(width_, height_);
    if (image.empty()) return image;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The flip below expects rows with no padding between them. An alignment of 8 left by other
    // code would stretch a 3 pixel row from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom row first.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &image.pixels[static_cast<size_t>(y) * row];
        uint8_t* b = &image.pixels[static_cast<size_t>(height_ - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

}  // namespace engine
