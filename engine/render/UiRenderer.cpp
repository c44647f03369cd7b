/*
 * Turns the frame's UI draw list into OpenGL calls over the picture a target already holds. Setup
 * builds one shader program, one vertex layout and the fixed textures; each draw then lays out the
 * canvases, builds their triangles, brings the textures up to date and issues one call per batch
 * that can be shown. Atlas and glyph textures are sent again when their CPU pixels are marked
 * dirty, while raw pictures sit in a cache keyed by address. Setup, drawing and destruction all
 * need the context current. The upload helpers bind to whichever texture unit is active, so
 * drawing ends with unit 0 selected.
 */
#include "engine/render/UiRenderer.h"

#include <cstddef>

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/text/DefaultFonts.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The scale is 2 / screen size, so pixels 0..width land on -1..1: at width 1920, x = 960 gives 960
// * 2 / 1920 - 1 = 0. Depth passes through unchanged because w is 1, which puts z = -1 exactly on
// the near plane.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aGlyph;
uniform vec2 uScreenScale;
out vec2 vUv;
out vec4 vColour;
out float vGlyph;
void main() {
    vUv = aUv;
    vColour = aColour;
    vGlyph = aGlyph;
    gl_Position = vec4(aPosition.xy * uScreenScale - 1.0, aPosition.z, 1.0);
}
)";

// Pictures are premultiplied; a glyph's coverage is white times coverage.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColour;
in float vGlyph;
layout(location = 0) out vec4 outColour;
uniform sampler2D uPicture;
uniform sampler2D uGlyphs;
void main() {
    vec4 picture = texture(uPicture, vUv);
    float coverage = texture(uGlyphs, vUv).r;
    outColour = mix(picture, vec4(coverage), vGlyph) * vColour;
}
)";

// Acts on the texture bound at the moment of the call. OpenGL's default minifying filter expects
// mipmaps, so a texture with a single level must get plain GL_LINEAR here or it counts as
// incomplete and does not sample properly.
void SetSampling(bool mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(std::string& error) {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        error = "RENDER: no current OpenGL context for the UI renderer";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. If Init fails, the
    // destructor frees whatever had been created by then.
    std::unique_ptr<UiRenderer> renderer(new UiRenderer());
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

bool UiRenderer::Init(std::string& error) {
    if (!program_.Build("ui", kVertex, kFragment, !epoxy_is_desktop_gl(), error)) return false;
    screenScale_ = program_.Uniform("uScreenScale");
    // Sampler uniforms are set on the program in use, hence the bind. They stay with the program,
    // so Draw only has to put the picture on unit 0 and the glyph page on unit 1.
    glUseProgram(program_.id());
    glUniform1i(program_.Uniform("uPicture"), 0);
    glUniform1i(program_.Uniform("uGlyphs"), 1);
    glUseProgram(0);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // Must be bound before the attribute pointers are set: each glVertexAttribPointer call records
    // the buffer bound at that time in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiDrawVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiDrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiDrawVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiDrawVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiDrawVertex, glyph)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    SetSampling(true);
    // At level 5 a 256-texel cell has shrunk to 8 texels; smaller levels are never sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, UiSpriteAtlas::kMaxMipLevel);
    // Sampled by batches with text only; its coverage is never shown there.
    const uint8_t none = 0;
    glGenTextures(1, &noGlyphs_);
    glBindTexture(GL_TEXTURE_2D, noGlyphs_);
    // Rows are tightly packed. The default alignment of 4 would expect padding after rows whose
    // byte length is not a multiple of 4, such as this single byte.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &none);
    SetSampling(false);
    glBindTexture(GL_TEXTURE_2D, 0);

    // OpenGL keeps an error until it is read, so one check at the end covers all the setup calls
    // above.
    const GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
        error = "RENDER: OpenGL error " + std::to_string(problem) + " while setting up the UI renderer";
        return false;
    }
    return true;
}

UiRenderer::~UiRenderer() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    if (atlasTexture_ != 0) glDeleteTextures(1, &atlasTexture_);
    if (noGlyphs_ != 0) glDeleteTextures(1, &noGlyphs_);
    for (unsigned int page : pageTextures_) glDeleteTextures(1, &page);
    for (auto& [key, slot] : pictures_) {
        if (slot.texture != 0) glDeleteTextures(1, &slot.texture);
    }
}

// Sends the whole picture even if a single sprite was added. The atlas has a fixed width and only
// gains rows, so comparing heights is enough to tell whether the texture needs new storage; the
// height starts at 0, which makes the first upload allocate.
void UiRenderer::UploadAtlas() {
    if (!atlas_.dirty()) return;
    const TextureData& picture = atlas_.picture();
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (picture.height != atlasHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.pixels.data());
        atlasHeight_ = picture.height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        picture.pixels.data());
    }
    // The smaller levels are derived from level 0 and would keep showing the old sprites without
    // this.
    glGenerateMipmap(GL_TEXTURE_2D);
    atlas_.MarkClean();
}

// The glyph atlas is shared by the whole program, so pages are marked clean here: one UI
// renderer draws at a time.
void UiRenderer::UploadGlyphPages() {
    GlyphAtlas& glyphs = DefaultFonts::Atlas();
    const std::vector<AtlasPage>& pages = glyphs.pages();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < pages.size(); ++i) {
        const AtlasPage& page = pages[i];
        // A page's index is also its texture's index. A page without a texture is uploaded whether
        // or not it is dirty, since an earlier renderer may already have marked it clean.
        if (i >= pageTextures_.size()) {
            unsigned int id = 0;
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            SetSampling(false);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                         page.pixels.data());
            pageTextures_.push_back(id);
        } else if (page.dirty) {
            glBindTexture(GL_TEXTURE_2D, pageTextures_[i]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.width, page.height, GL_RED, GL_UNSIGNED_BYTE,
                            page.pixels.data());
        }
        glyphs.MarkClean(static_cast<int>(i));
    }
}

// Returns the picture's texture, uploading it on first sight. An address alone does not identify a
// picture, because a new one can be allocated where a dead one lay; the owner comparison tells
// them apart, and a stale slot is dropped before the upload.
unsigned int UiRenderer::PictureTexture(const std::shared_ptr<const PixelImage>& picture) {
    auto it = pictures_.find(picture.get());
    if (it != pictures_.end()) {
        const std::weak_ptr<const PixelImage>& held = it->second.picture;
        // Same address and same owner: the picture already uploaded.
        if (!held.owner_before(picture) && !picture.owner_before(held)) return it->second.texture;
        if (it->second.texture != 0) glDeleteTextures(1, &it->second.texture);
        pictures_.erase(it);
    }
    PictureSlot slot;
    slot.picture = picture;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // The slot is stored with texture 0 even when the picture is too large, so the warning appears
    // once for that picture and not every frame.
    if (picture->width > maxSize || picture->height > maxSize) {
        Log::Warning("RENDER: raw image " + std::to_string(picture->width) + "x" + std::to_string(picture->height) +
                     " is larger than this GPU takes; not drawn");
    } else {
        const size_t count = static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height);
        premultiplied_.resize(count * 4);
        const uint8_t* in = picture->pixels.data();
        for (size_t i = 0; i < count; ++i) {
            // Adding 127 rounds the division to nearest: colour 200 at alpha 128 gives (25600 +
            // 127) / 255 = 100. Premultiplying before the mipmaps are made keeps the hidden colour
            // of transparent texels from bleeding into edges.
            const unsigned a = in[i * 4 + 3];
            for (size_t c = 0; c < 3; ++c)
                premultiplied_[i * 4 + c] = static_cast<uint8_t>((in[i * 4 + c] * a + 127) / 255);
            premultiplied_[i * 4 + 3] = static_cast<uint8_t>(a);
        }
        glGenTextures(1, &slot.texture);
        glBindTexture(GL_TEXTURE_2D, slot.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     premultiplied_.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        SetSampling(true);
    }
    return pictures_.emplace(picture.get(), slot).first->second.texture;
}

// The cache holds pictures weakly, so it does not keep them alive; this frees the textures of
// those that are gone.
void UiRenderer::ForgetDeadPictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.picture.expired()) {
            if (it->second.texture != 0) glDeleteTextures(1, &it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

// The order matters: layout comes before collecting, collecting before building, and building
// before any upload, because building paints new sprites and glyphs into the atlases.
void UiRenderer::Draw(const RenderTarget& target) {
    stats_ = UiRenderStats{};
    Canvas::UpdateAll();
    UiDrawList::Collect(entries_);
    geometry_.Build(entries_, atlas_);
    stats_.graphics = static_cast<int>(entries_.size());
    stats_.missingGlyphs = geometry_.missingGlyphs();
    // Runs before the early return, so textures of dead pictures are released even in frames that
    // draw nothing. Pictures of this frame are held by the geometry and cannot expire here.
    ForgetDeadPictures();
    const std::vector<UiDrawVertex>& vertices = geometry_.vertices();
    if (!target.usable() || vertices.empty()) return;

    UploadAtlas();
    bool text = false;
    for (const UiBatch& b : geometry_.batches()) text = text || b.glyphPage >= 0;
    if (text) UploadGlyphPages();
    // The result is not needed here; the call fills the cache that the batch loop looks up by raw
    // pointer.
    for (const auto& picture : geometry_.pictures()) PictureTexture(picture);

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.width(), target.height());
    glDisable(GL_CULL_FACE);
    // Camera canvases are hidden by nearer scenery; overlays sit at the near plane, where
    // the test always passes: a frame of overlays alone is spared reading the depth buffer.
    if (geometry_.onCameraPlanes()) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthFunc(GL_LEQUAL);
    // The UI tests depth but does not write it, so its own graphics cover each other by drawing
    // order alone.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colours are already multiplied by alpha, so the source factor is one; GL_SRC_ALPHA would
    // darken translucent edges by applying alpha twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screenScale_, 2.0f / static_cast<float>(Screen::width()), 2.0f / static_cast<float>(Screen::height()));

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = vertices.size() * sizeof(UiDrawVertex);
    if (bytes > bufferBytes_) {
        // Sized by the vector's capacity, not its length: 600 vertices in a vector with room for
        // 1024 reserve space for 1024, so the storage is replaced only when a frame exceeds that.
        bufferBytes_ = vertices.capacity() * sizeof(UiDrawVertex);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    for (const UiBatch& b : geometry_.batches()) {
        // Batches without a raw picture bind the atlas, including those with text only, where the
        // glyph flag makes the shader ignore it.
        unsigned int picture = atlasTexture_;
        if (b.picture == UiBatch::Picture::Raw) {
            auto it = pictures_.find(b.raw);
            picture = it != pictures_.end() ? it->second.texture : 0;
            // Texture 0 marks a picture that cannot be shown; its batch is skipped and not counted
            // as a draw call.
            if (picture == 0) continue;
        }
        const bool hasPage = b.glyphPage >= 0 && static_cast<size_t>(b.glyphPage) < pageTextures_.size();
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, hasPage ? pageTextures_[static_cast<size_t>(b.glyphPage)] : noGlyphs_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, picture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
    stats_.vertices = static_cast<int>(vertices.size());

    // Unbinds what was used and puts blending, depth writes and the depth function back to
    // OpenGL's defaults. Depth writes matter most: glClear leaves the depth buffer untouched while
    // they are off. Culling and the depth test keep the values set above.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
