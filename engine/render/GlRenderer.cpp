/*
 * Draws a frame of meshes and particles with OpenGL, and owns the GPU meshes and textures behind
 * generation-checked handles. Render culls and sorts the items, fills the shadow map, then draws
 * opaque surfaces, blended surfaces and particles in that order. Still shadow casters live in a
 * kept depth map that is redrawn only when it no longer fits; moving casters are drawn over a copy
 * of it each frame. The GL context must be current for these calls, and the stages rely on the
 * binding, depth and blend state the earlier ones leave.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Frustum.h"
#include "engine/render/ParticlePool.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowProjection.h"

namespace engine {
namespace {

// Clearing and filling the map is paid every frame on a software rasteriser; a thousand
// texels across the fight's few tens of metres keeps edges crisp enough.
constexpr int kDefaultShadowSize = 1024;
// The maps reach this fraction of the cover's side further on every side.
constexpr int kShadowPadDivisor = 4;
// The shaders' part arrays have this many entries.
static_assert(PartPalette::kMaxParts == 32);

// Steps over 0 when the counter wraps: 0xFFFFFFFF is followed by 1, so a reused slot never gets
// generation 0.
uint32_t NextGeneration(uint32_t generation) { return generation + 1 == 0 ? 1 : generation + 1; }

// A depth texture of the side, compared when sampled, as the framebuffer's only attachment.
bool AllocateShadowMap(unsigned int texture, unsigned int framebuffer, int side) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, side, side, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth texture gives a 2x2 percentage-closer blend.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns the result of the comparison instead of the depth: 1 where the
    // reference is at or nearer than the stored depth, 0 where something lies in front of it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, so drawing and reading colour are both switched off; some
    // drivers otherwise call the framebuffer incomplete. The setting is stored in the framebuffer,
    // so it is needed only here.
    const GLenum drawNone = GL_NONE;
    glDrawBuffers(1, &drawNone);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

}  // namespace

// Returns null with error set when there is no current context or the setup fails. After a failed
// Init the half-built renderer is destroyed here, while the context is still current.
std::unique_ptr<GlRenderer> GlRenderer::Create(bool es, std::string& error) {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        error = "RENDER: no current OpenGL context for the renderer";
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(es, error)) return nullptr;
    return renderer;
}

// Compiles one program for each usable combination of the key's bits, with the fog mode fixed in
// the source. DrawSurfaces later picks a program by the same key, so the bits must mean the same
// in both places.
bool GlRenderer::BuildSurfacePrograms(Fog::Mode fog, std::string& error) {
    using namespace shader_sources;
    for (int key = 0; key < kSurfaceVariants; ++key) {
        // Shadows only dim the directional light, so an unlit shadowed variant has no use.
        // DrawSurfaces sets kShadowed only together with kLit and so does not ask for one.
        if ((key & kShadowed) != 0 && (key & kLit) == 0) continue;
        const std::string defines = std::string("#define TEXTURED ") + ((key & kTextured) ? "1" : "0") +
                                    "\n#define LIT " + ((key & kLit) ? "1" : "0") + "\n#define SHADOWED " +
                                    ((key & kShadowed) ? "1" : "0") + "\n#define PARTS " + ((key & kParts) ? "1" : "0") +
                                    "\n#define FOG " + std::to_string(static_cast<int>(fog)) + "\n";
        SurfaceProgram& p = surfaces_[static_cast<size_t>(key)];
        if (!p.program.Build("surface", defines + kSurfaceVertex, defines + kSurfaceFragment, es_, error)) return false;
        const ShaderProgram& g = p.program;
        p.u = {g.Uniform("uModel"),          g.Uniform("uNormalMatrix"),   g.Uniform("uViewProjection"),
               g.Uniform("uLightViewProjection"), g.Uniform("uTiling"), g.Uniform("uColour"),
               g.Uniform("uAlbedo"),         g.Uniform("uShadowMap"),      g.Uniform("uLightDirection"),
               g.Uniform("uLightColour"),    g.Uniform("uAmbient"),        g.Uniform("uCameraPosition"),
               g.Uniform("uFogColour"),      g.Uniform("uFogDensity"),
               g.Uniform("uFogStart"),       g.Uniform("uFogEnd"),         g.Uniform("uPartCount"),
               g.Uniform("uParts"),          g.Uniform("uPartColours"),    g.Uniform("uShadowBiasScale"),
               g.Uniform("uShadowLow"),      g.Uniform("uShadowHigh")};
        glUseProgram(g.id());
        // Sampler units are kept by the program, so setting them once after the build is enough.
        // Unit 0 is the item's texture and unit 1 the shadow map, as Render binds them.
        glUniform1i(p.u.albedo, 0);
        glUniform1i(p.u.shadowMap, 1);
    }
    glUseProgram(0);
    // Set only after all the variants are built, so fog_ names a mode that the whole set was
    // compiled for.
    fog_ = fog;
    return true;
}

bool GlRenderer::BuildPrograms(std::string& error) {
    using namespace shader_sources;
    if (!BuildSurfacePrograms(fog_, error)) return false;
    // Index 0 draws plain meshes and index 1 jointed ones; DrawCasters chooses by whether the item
    // has parts.
    for (int parts = 0; parts < 2; ++parts) {
        const std::string defines = std::string("#define PARTS ") + (parts != 0 ? "1" : "0") + "\n";
        DepthProgram& d = depths_[static_cast<size_t>(parts)];
        if (!d.program.Build("depth", defines + kDepthVertex, kDepthFragment, es_, error)) return false;
        d.mvp = d.program.Uniform("uLightModelViewProjection");
        d.partCount = d.program.Uniform("uPartCount");
        d.parts = d.program.Uniform("uParts");
    }
    return particle_.Build("particle", kParticleVertex, kParticleFragment, es_, error);
}

bool GlRenderer::Init(bool es, std::string& error) {
    // Must come before BuildPrograms, which passes es_ to each shader build.
    es_ = es;
    if (!BuildPrograms(error)) return false;
    particleViewProjection_ = particle_.Uniform("uViewProjection");
    particleRight_ = particle_.Uniform("uCameraRight");
    particleUp_ = particle_.Uniform("uCameraUp");

    glGenTextures(1, &shadowTexture_);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glGenTextures(1, &keptTexture_);
    glGenFramebuffers(1, &keptFramebuffer_);
    // Not fatal: the size stays 0 after a failed allocation, and Render then leaves out the shadow
    // pass.
    if (!SetShadowMapSize(kDefaultShadowSize)) Log::Warning("RENDER: drawing without shadows");

    // A unit square round the origin, with its corners in order around the edge because
    // DrawParticles draws it as a triangle fan.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &particleInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glEnableVertexAttribArray(1);
    // Attributes 1 and 2 move on once per instance rather than once per corner, so the four
    // corners share one particle's values. Their pointers are set in DrawParticles, since the
    // offset differs for each pool.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // OpenGL holds an error until it is read, so this one check covers the setup calls above.
    const GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
        error = "RENDER: OpenGL error " + std::to_string(problem) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Needs the renderer's context to be current. Dead slots are skipped because their GL objects were
// deleted when they were destroyed.
GlRenderer::~GlRenderer() {
    for (MeshSlot& m : meshes_) {
        if (!m.live) continue;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    for (TextureSlot& t : textures_) {
        if (t.live) glDeleteTextures(1, &t.texture);
    }
    if (shadowTexture_ != 0) glDeleteTextures(1, &shadowTexture_);
    if (shadowFramebuffer_ != 0) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (keptTexture_ != 0) glDeleteTextures(1, &keptTexture_);
    if (keptFramebuffer_ != 0) glDeleteFramebuffers(1, &keptFramebuffer_);
    if (particleVao_ != 0) glDeleteVertexArrays(1, &particleVao_);
    if (particleQuad_ != 0) glDeleteBuffers(1, &particleQuad_);
    if (particleInstances_ != 0) glDeleteBuffers(1, &particleInstances_);
}

// Allocates both depth maps with a margin on each side: size 1024 gives a pad of 256 and maps 1536
// texels wide. A size that is not positive, or too large with its margin, returns false before
// anything is touched, so the present maps stay in use. A failed allocation turns shadows off
// instead.
bool GlRenderer::SetShadowMapSize(int size) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const int pad = size / kShadowPadDivisor;
    if (size <= 0 || size + 2 * pad > maxSize) return false;
    const bool complete = AllocateShadowMap(shadowTexture_, shadowFramebuffer_, size + 2 * pad) &&
                          AllocateShadowMap(keptTexture_, keptFramebuffer_, size + 2 * pad);
    shadowSize_ = complete ? size : 0;
    shadowPad_ = complete ? pad : 0;
    // New storage has no defined contents, so the next ShadowPass must redraw the still casters
    // and copy the whole map.
    kept_.valid = false;
    return complete;
}

// Checks the mesh, uploads it and returns a handle to its slot. Bad input gives an empty handle
// and a warning, and Render skips items whose handle is not live.
MeshHandle GlRenderer::CreateMesh(const MeshData& mesh) {
    if (mesh.empty() || mesh.indices.size() % 3 != 0) {
        Log::Warning("RENDER: mesh has no triangles");
        return MeshHandle{};
    }
    // An index past the vertices would make the GPU read outside the buffer, so the whole mesh is
    // refused before any GL object is made.
    for (uint32_t index : mesh.indices) {
        if (index >= mesh.vertices.size()) {
            Log::Warning("RENDER: mesh index " + std::to_string(index) + " past its " +
                         std::to_string(mesh.vertices.size()) + " vertices");
            return MeshHandle{};
        }
    }
    // Reuses the first free slot before growing the list. The slot keeps the generation
    // DestroyMesh gave it, so handles to its earlier mesh still do not match.
    uint32_t slotIndex = 0;
    while (slotIndex < meshes_.size() && meshes_[slotIndex].live) ++slotIndex;
    if (slotIndex == meshes_.size()) meshes_.emplace_back();
    MeshSlot& slot = meshes_[slotIndex];

    glGenVertexArrays(1, &slot.vao);
    glBindVertexArray(slot.vao);
    glGenBuffers(1, &slot.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, slot.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &slot.indexBuffer);
    // The index buffer binding is recorded in the vertex array, so this must happen while slot.vao
    // is bound. DrawCasters and DrawSurfaces then need to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, part)));
    // Must come before the index buffer is unbound; in the other order the vertex array would lose
    // its index buffer and its draws would have no indices.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    slot.indexCount = static_cast<int>(mesh.indices.size());
    slot.bounds = mesh.ComputeBounds();
    slot.live = true;
    return MeshHandle{slotIndex, slot.generation};
}

void GlRenderer::DestroyMesh(MeshHandle mesh) {
    if (Live(mesh) == nullptr) return;
    MeshSlot& slot = meshes_[mesh.index];
    glDeleteVertexArrays(1, &slot.vao);
    glDeleteBuffers(1, &slot.vertexBuffer);
    glDeleteBuffers(1, &slot.indexBuffer);
    // Resetting the slot would also reset its generation, so the next one is worked out first and
    // put back after. Copies of the old handle then stop matching, even once the slot holds
    // another mesh.
    const uint32_t generation = NextGeneration(slot.generation);
    slot = MeshSlot{};
    slot.generation = generation;
}

// Null for an empty handle, an index past the list, a free slot or an older generation. A handle
// made at generation 5 fails once its slot has moved on to 6.
const GlRenderer::MeshSlot* GlRenderer::Live(MeshHandle mesh) const {
    if (!mesh.valid() || mesh.index >= meshes_.size()) return nullptr;
    const MeshSlot& slot = meshes_[mesh.index];
    return slot.live && slot.generation == mesh.generation ? &slot : nullptr;
}

bool GlRenderer::IsLive(MeshHandle mesh) const { return Live(mesh) != nullptr; }

// A jointed item uses the box of its posed parts, since the pose can carry vertices outside the
// mesh's own box. Culling by the mesh box would make such limbs vanish at the edge of the picture.
Bounds GlRenderer::WorldBounds(const DrawItem& item, const MeshSlot& mesh) {
    return (item.parts != nullptr ? item.parts->bounds : mesh.bounds).Transformed(item.model);
}

Bounds GlRenderer::MeshBounds(MeshHandle mesh) const {
    const MeshSlot* slot = Live(mesh);
    return slot != nullptr ? slot->bounds : Bounds{};
}

// Uploads RGBA pixels, 8 bits a channel, and returns a handle. On failure the handle is empty, and
// DrawSurfaces draws the material by its colour alone.
TextureHandle GlRenderer::CreateTexture(const TextureData& picture, const TextureOptions& options) {
    if (picture.empty()) {
        Log::Warning("RENDER: texture has no picture; drawn without it");
        return TextureHandle{};
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (picture.width > maxSize || picture.height > maxSize) {
        Log::Warning("RENDER: texture " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                     " is larger than this GPU takes; drawn without it");
        return TextureHandle{};
    }
    // Clears errors left by earlier calls, so that the check after the upload speaks only of this
    // texture.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are read without padding between them, whatever alignment an earlier upload left set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data());
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint mag = options.smooth ? GL_LINEAR : GL_NEAREST;
    // Without mipmaps the minifying filter must not ask for them: OpenGL's default does, and a
    // texture with only its base level would then count as incomplete.
    GLint min = mag;
    if (options.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        min = options.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glBindTexture(GL_TEXTURE_2D, 0);
    const GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        Log::Warning("RENDER: texture upload failed (GL error " + std::to_string(problem) + "); drawn without it");
        return TextureHandle{};
    }

    // A slot is taken only after the upload has succeeded, so a failure leaves the table as it
    // was.
    uint32_t slotIndex = 0;
    while (slotIndex < textures_.size() && textures_[slotIndex].live) ++slotIndex;
    if (slotIndex == textures_.size()) textures_.emplace_back();
    TextureSlot& slot = textures_[slotIndex];
    slot.texture = id;
    slot.live = true;
    return TextureHandle{slotIndex, slot.generation};
}

void GlRenderer::DestroyTexture(TextureHandle texture) {
    if (!IsLive(texture)) return;
    TextureSlot& slot = textures_[texture.index];
    glDeleteTextures(1, &slot.texture);
    slot.texture = 0;
    slot.live = false;
    // Materials may still hold the old handle. They fail IsLive from now on, so they are drawn
    // untextured and do not pick up whatever texture fills the slot next.
    slot.generation = NextGeneration(slot.generation);
}

bool GlRenderer::IsLive(TextureHandle texture) const {
    if (!texture.valid() || texture.index >= textures_.size()) return false;
    const TextureSlot& slot = textures_[texture.index];
    return slot.live && slot.generation == texture.generation;
}

// Draws the frame into the target and leaves framebuffer 0 bound, with no program, vertex array or
// texture on units 0 and 1. A target that is not usable draws nothing and leaves the stats at
// zero.
void GlRenderer::Render(const RenderFrame& frame, const RenderTarget& target) {
    stats_ = RenderStats{};
    if (!target.usable()) return;
    // The fog mode is compiled into the surface programs, so a new mode means rebuilding them;
    // density, colour and distances are plain uniforms and cost no rebuild.
    if (frame.fog.mode != fog_) {
        std::string error;
        if (!BuildSurfacePrograms(frame.fog.mode, error)) Log::Error(error);
    }
    const float aspect = static_cast<float>(target.width()) / static_cast<float>(target.height());
    const glm::mat4 viewProjection = frame.camera.ViewProjection(aspect);
    const Frustum frustum(viewProjection);
    const glm::vec3 eye = frame.camera.position;
    const glm::vec3 forward = frame.camera.forward();

    opaque_.clear();
    transparent_.clear();
    for (uint32_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        const MeshSlot* mesh = Live(item.mesh);
        // Items with a stale mesh are dropped without counting as culled. The two lists therefore
        // hold only items whose mesh was live here, which DrawSurfaces relies on.
        if (mesh == nullptr) continue;
        const Bounds world = WorldBounds(item, *mesh);
        if (!frustum.Intersects(world)) {
            ++stats_.itemsCulled;
            continue;
        }
        // Distance along the view direction, not straight to the eye: a box 3 to the side and 4
        // ahead has depth 4, not 5.
        const float depth = glm::dot(world.center() - eye, forward);
        (item.material.transparent ? transparent_ : opaque_).push_back({depth, i});
    }
    // Near opaque things first so hidden pixels are rejected early; blended ones far first.
    std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) { return a.depth < b.depth; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Visible& a, const Visible& b) { return a.depth > b.depth; });
    PassDone(RenderPass::Cull);

    // The size is 0 when the shadow maps could not be allocated, which turns shadows off whatever
    // the light asks for.
    const bool shadows = frame.light.castShadows && shadowSize_ > 0;
    const ShadowView shadow = shadows ? ShadowPass(frame, aspect) : ShadowView{};
    PassDone(RenderPass::Shadow);

    // ShadowPass leaves its own framebuffer and viewport set, so the target's are set after it.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.width(), target.height());
    // glClear obeys the depth mask; with writes off, the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, frame.clearColour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    PassDone(RenderPass::Clear);

    SetFrameUniforms(frame, viewProjection, shadow);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Unit 0 is left active because DrawSurfaces binds each item's texture to the active unit. On
    // unit 1 the bind would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    DrawSurfaces(frame, opaque_);
    PassDone(RenderPass::Opaque);
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by opaque ones, but write no depth, so one does not
        // cut out another that is drawn after it.
        glDepthMask(GL_FALSE);
        DrawSurfaces(frame, transparent_);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawParticles(frame, viewProjection);
    PassDone(RenderPass::Effects);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Listeners hear Cull, Shadow, Clear, Opaque and Effects in that order. Shadow is told even when
// no shadows are drawn, and Effects covers both the blended surfaces and the particles.
void GlRenderer::PassDone(RenderPass pass) {
    if (passListener_) passListener_(pass);
}

// Uniforms belong to a program, so the values shared by the whole frame are set on each built
// variant here. DrawSurfaces then sets only what differs between items.
void GlRenderer::SetFrameUniforms(const RenderFrame& frame, const glm::mat4& viewProjection,
                                  const ShadowView& shadow) {
    // Normalising a zero vector would give NaN and spoil all lit surfaces, so a light without a
    // direction shines straight down.
    const glm::vec3 lightDir = glm::dot(frame.light.direction, frame.light.direction) > 0.0f
                                   ? glm::normalize(frame.light.direction)
                                   : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 lightColour = frame.light.colour * frame.light.intensity;
    for (const SurfaceProgram& p : surfaces_) {
        if (p.program.id() == 0) continue;
        const SurfaceUniforms& u = p.u;
        glUseProgram(p.program.id());
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(shadow.viewProjection));
        glUniform3fv(u.lightDirection, 1, glm::value_ptr(lightDir));
        glUniform3fv(u.lightColour, 1, glm::value_ptr(lightColour));
        glUniform3fv(u.ambient, 1, glm::value_ptr(frame.light.ambient));
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(frame.camera.position));
        glUniform3fv(u.fogColour, 1, glm::value_ptr(frame.fog.colour));
        glUniform1f(u.fogDensity, frame.fog.density);
        glUniform1f(u.fogStart, frame.fog.start);
        glUniform1f(u.fogEnd, frame.fog.end);
        glUniform1f(u.shadowBiasScale, shadow.biasScale);
        glUniform2f(u.shadowLow, shadow.low.x, shadow.low.y);
        glUniform3fv(u.shadowHigh, 1, glm::value_ptr(shadow.high));
    }
}

// Brings the shadow map up to date and returns what the surface shaders need to read it. Still
// casters go into the kept map, the kept map is copied where needed, and moving casters are drawn
// on top. Needs shadowSize_ above 0, which Render checks.
GlRenderer::ShadowView GlRenderer::ShadowPass(const RenderFrame& frame, float aspect) {
    const ShadowCover cover = ShadowProjection::Cover(frame.camera, aspect, frame.light.shadowDistance);
    // The world size of one texel: a radius of 20 across 1024 texels gives 40 / 1024, about 0.039.
    const float texel = 2.0f * cover.radius / static_cast<float>(shadowSize_);
    const int side = shadowSize_ + 2 * shadowPad_;
    // Comes first: the signature below and the still or moving answers in DrawCasters depend on
    // this frame's items.
    casters_.Update(frame.items);
    // The kept map serves until the light, the cover's radius or the still casters change, or the
    // cover drifts past the margin. With 1024 texels, a pad of 256 and a radius of 20, that is a
    // drift of 10 world units.
    const bool keptHolds = kept_.valid && kept_.radius == cover.radius && kept_.light == frame.light.direction &&
                           kept_.signature == casters_.stillSignature() &&
                           ShadowProjection::Offset(kept_.centre, cover.centre, frame.light.direction) <=
                               texel * static_cast<float>(shadowPad_);
    glDepthMask(GL_TRUE);
    if (!keptHolds) {
        kept_ = {true, cover.centre, cover.radius, frame.light.direction, casters_.stillSignature(),
                 ShadowProjection::Around(cover.centre, cover.radius, frame.light.direction, shadowSize_, shadowPad_)};
        glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer_);
        glViewport(0, 0, side, side);
        glClear(GL_DEPTH_BUFFER_BIT);
        // DrawCasters has already added these draws to the two general counts; this one tells how
        // much of that work went into refilling the kept map.
        stats_.keptShadowDrawCalls += DrawCasters(frame, kept_.viewProjection, true, nullptr);
        // The kept depths have changed everywhere, so the whole map is copied below and not just
        // last frame's patch.
        movingArea_ = {0, 0, side, side};
    }
    // The kept depths come back where last frame's moving casters were; the rest still holds them.
    if (!movingArea_.empty()) {
        const TexelRect& a = movingArea_;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
        // Source and destination rectangles are the same and both maps have one size and format,
        // as a depth copy needs. Nearest is the only filter allowed for depth.
        glBlitFramebuffer(a.x0, a.y0, a.x1, a.y1, a.x0, a.y0, a.x1, a.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, side, side);
    // Emptied after the copy has used it, then grown by the moving casters drawn next. The
    // following frame restores that area.
    movingArea_ = TexelRect{};
    DrawCasters(frame, kept_.viewProjection, false, &movingArea_);
    // DrawCasters leaves the offset on; it would otherwise shift the depths of the visible
    // surfaces too.
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Shadows show inside the cover's own box, as far as a map of just that box would reach.
    ShadowView view;
    view.viewProjection = kept_.viewProjection;
    // Takes a corner of the cover's unpadded box back to world space and on into the kept map.
    // With 1024 texels and a pad of 256, a cover still centred on the kept map spans about
    // 256/1536 to 1280/1536, or 0.17 to 0.83.
    const glm::mat4 coverToKept =
        kept_.viewProjection *
        glm::inverse(ShadowProjection::Around(cover.centre, cover.radius, frame.light.direction, shadowSize_, 0));
    const glm::vec3 a = glm::vec3(coverToKept * glm::vec4(-1.0f, -1.0f, -1.0f, 1.0f)) * 0.5f + 0.5f;
    const glm::vec3 b = glm::vec3(coverToKept * glm::vec4(1.0f, 1.0f, 1.0f, 1.0f)) * 0.5f + 0.5f;
    // Sorted by axis, since the change of space need not keep the first corner the lower one.
    view.low = glm::min(a, b);
    view.high = glm::max(a, b);
    // The surface biases were chosen for the depth range of the cover's own box.
    view.biasScale = ShadowProjection::DepthRange(cover.radius, shadowSize_, 0) /
                     ShadowProjection::DepthRange(cover.radius, shadowSize_, shadowPad_);
    return view;
}

// Draws either the still or the moving casters into the bound depth framebuffer and returns how
// many were drawn. When area is given, it grows to enclose the texels they may have touched. The
// viewport must already be the padded map, and casters_ must have been updated from this same
// frame, because still(i) goes by item index.
int GlRenderer::DrawCasters(const RenderFrame& frame, const glm::mat4& lightViewProjection, bool still,
                            TexelRect* area) {
    const Frustum lightFrustum(lightViewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces cast, so open meshes such as planes and quads still throw shadows. Jointed
    // figures are closed: their faces turned to the light (clockwise in its unmirrored view)
    // are culled, which halves their work and keeps their lit side free of acne.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, so a surface does not
    // shadow itself in stripes.
    glPolygonOffset(1.5f, 2.0f);
    const int side = shadowSize_ + 2 * shadowPad_;
    const DepthProgram* current = nullptr;
    int drawn = 0;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (!ShadowCasterTracker::Casts(item) || casters_.still(i) != still) continue;
        const MeshSlot* mesh = Live(item.mesh);
        if (mesh == nullptr) continue;
        const Bounds world = WorldBounds(item, *mesh);
        if (!lightFrustum.Intersects(world)) continue;
        // The shader's arrays end at kMaxParts, so a palette with a count of 40 is drawn with its
        // first 32 parts.
        const int parts = item.parts != nullptr ? std::clamp(item.parts->count, 0, PartPalette::kMaxParts) : 0;
        const DepthProgram& program = depths_[parts > 0 ? 1 : 0];
        // Culling changes together with the program, because the jointed program is used only for
        // jointed figures. The first caster sets both, as current starts out null.
        if (&program != current) {
            glUseProgram(program.program.id());
            if (parts > 0) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
        }
        current = &program;
        const glm::mat4 mvp = lightViewProjection * item.model;
        glUniformMatrix4fv(program.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
        if (parts > 0) {
            // The light's matrix is multiplied in here, so the uploaded part matrices go straight
            // to clip space. DrawSurfaces fills the same scratch array with world matrices
            // instead.
            for (int p = 0; p < parts; ++p) partScratch_[p] = mvp * item.parts->matrices[p];
            glUniform1i(program.partCount, parts);
            glUniformMatrix4fv(program.parts, parts, GL_FALSE, glm::value_ptr(partScratch_[0]));
        }
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawn;
        if (area != nullptr) {
            // The caster's box seen from the light, a texel wider for the filtering's reach.
            const Bounds light = world.Transformed(lightViewProjection);
            // Turns -1..1 into 0..side. On a side of 1536, a box from -0.5 to 0 covers 384 to 768;
            // the rounding terms make it 383 to 770, with the upper end left out of the copy.
            const float half = static_cast<float>(side) * 0.5f;
            auto texel = [&](float ndc, float round) {
                return std::clamp(static_cast<int>(round + (ndc + 1.0f) * half), 0, side);
            };
            const TexelRect r{texel(light.min.x, -1.0f), texel(light.min.y, -1.0f), texel(light.max.x, 2.0f),
                              texel(light.max.y, 2.0f)};
            // A box clamped to nothing touches no texel, and merging it would only stretch the
            // area towards the map's edge.
            if (r.empty()) continue;
            *area = area->empty() ? r
                                  : TexelRect{std::min(area->x0, r.x0), std::min(area->y0, r.y0),
                                              std::max(area->x1, r.x1), std::max(area->y1, r.y1)};
        }
    }
    stats_.drawCalls += drawn;
    stats_.shadowDrawCalls += drawn;
    return drawn;
}

// Draws the list in the order given, so the caller's sorting and its blend and depth settings
// decide the result. The items must have live meshes.
void GlRenderer::DrawSurfaces(const RenderFrame& frame, const std::vector<Visible>& list) {
    const bool shadows = frame.light.castShadows && shadowSize_ > 0;
    const SurfaceProgram* current = nullptr;
    for (const Visible& v : list) {
        const DrawItem& item = frame.items[v.item];
        const MeshSlot* mesh = Live(item.mesh);
        const Material& m = item.material;
        const int parts = item.parts != nullptr ? std::clamp(item.parts->count, 0, PartPalette::kMaxParts) : 0;
        // A texture destroyed since the material was made selects the untextured variant and
        // leaves plain colour.
        const bool textured = IsLive(m.texture);
        // The key must match the one BuildSurfacePrograms used. A lit, textured item that receives
        // shadows gives kTextured | kLit | kShadowed; the same item unlit gives kTextured alone,
        // whatever receiveShadows says.
        const int key = (textured ? kTextured : 0) | (m.lit ? kLit : 0) |
                        (m.lit && shadows && m.receiveShadows ? kShadowed : 0) | (parts > 0 ? kParts : 0);
        const SurfaceProgram& program = surfaces_[static_cast<size_t>(key)];
        if (&program != current) glUseProgram(program.program.id());
        current = &program;
        const SurfaceUniforms& u = program.u;
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        // The inverse transpose keeps normals upright under uneven scale. With x scaled by 2, the
        // normal (1, 1, 0) becomes (0.5, 1, 0), still square to the surface direction (1, -1, 0),
        // which becomes (2, -1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(u.colour, 1, glm::value_ptr(m.colour));
        if (textured) {
            glUniform2fv(u.tiling, 1, glm::value_ptr(m.tiling));
            glBindTexture(GL_TEXTURE_2D, textures_[m.texture.index].texture);
        }
        if (parts > 0) {
            // Once per part here rather than once per vertex in the shader.
            for (int i = 0; i < parts; ++i) partScratch_[i] = item.model * item.parts->matrices[i];
            glUniform1i(u.partCount, parts);
            glUniformMatrix4fv(u.parts, parts, GL_FALSE, glm::value_ptr(partScratch_[0]));
            glUniform4fv(u.partColours, parts, glm::value_ptr(item.parts->colours[0]));
        }
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.itemsDrawn;
    }
}

// Packs the live particles of all pools into one buffer, then draws each pool with one instanced
// call. Runs after the surfaces, so the depth test hides particles behind opaque things.
void GlRenderer::DrawParticles(const RenderFrame& frame, const glm::mat4& viewProjection) {
    size_t total = 0;
    size_t room = 0;
    for (const ParticlePool* pool : frame.particles) {
        if (pool == nullptr) continue;
        total += pool->aliveCount();
        room += pool->capacity();
    }
    if (total == 0) return;
    // Sized for full pools the first time they show, so pools filling up later in a
    // fight allocate nothing.
    if (particleScratch_.size() < room) particleScratch_.resize(room);
    size_t n = 0;
    for (const ParticlePool* pool : frame.particles) {
        if (pool == nullptr) continue;
        for (size_t i = 0; i < pool->aliveCount(); ++i) {
            const ParticlePool::Particle& p = pool->particle(i);
            const glm::vec4 c = pool->ColourOf(p);
            // Pools are packed one after another in frame order. The drawing loop below finds each
            // pool's start by counting, so it must walk the pools in the same order.
            particleScratch_[n++] = {{p.position.x, p.position.y, p.position.z, pool->SizeOf(p)}, {c.r, c.g, c.b, c.a}};
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    const size_t bytes = total * sizeof(ParticleInstance);
    // The buffer grows to the size of the scratch array, not just to today's particles, so later
    // frames with fuller pools usually fit without a new allocation.
    if (bytes > particleBufferBytes_) {
        particleBufferBytes_ = particleScratch_.size() * sizeof(ParticleInstance);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleBufferBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleScratch_.data());

    glUseProgram(particle_.id());
    glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The quad's corners are spread along the camera's own axes, which keeps particles facing the
    // viewer.
    const glm::vec3 right = frame.camera.right();
    const glm::vec3 up = frame.camera.up();
    glUniform3fv(particleRight_, 1, glm::value_ptr(right));
    glUniform3fv(particleUp_, 1, glm::value_ptr(up));
    glBindVertexArray(particleVao_);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    size_t first = 0;
    for (const ParticlePool* pool : frame.particles) {
        if (pool == nullptr || pool->aliveCount() == 0) continue;
        // Additive pools add their light to the picture, so their order does not matter; the
        // others cover what is behind them by their alpha.
        glBlendFunc(GL_SRC_ALPHA, pool->settings().additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        // Moves the attribute pointers to this pool's first particle: after a pool with 100 alive,
        // the next starts at 100 * sizeof(ParticleInstance). The pointer calls read the buffer
        // bound to GL_ARRAY_BUFFER, so particleInstances_ must stay bound through the loop.
        const size_t offset = first * sizeof(ParticleInstance);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<const void*>(offset + offsetof(ParticleInstance, centreSize)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<const void*>(offset + offsetof(ParticleInstance, colour)));
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(pool->aliveCount()));
        ++stats_.drawCalls;
        first += pool->aliveCount();
    }
    stats_.particlesDrawn = static_cast<int>(total);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace engine
