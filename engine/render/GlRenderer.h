#pragma once
// Draws a RenderFrame with OpenGL 3.3 core or OpenGL ES 3.0: a shadow map for the sun,
// lit opaque things front to back, blended things back to front, then particles. It
// owns every mesh and texture it was given; destroy it before the window's context.
//
// Casters that stand still (ShadowCasterTracker) are drawn into a kept map only when they,
// the light or the covered part of the street change; each frame the map in use gets the
// kept depths back where moving casters were drawn last frame, then this frame's moving
// casters. The kept map reaches a quarter further on every side than the camera's cover,
// at the same texel size, so the camera can follow the fight a while before a redraw.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderHandles.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowCasterTracker.h"
#include "engine/render/TextureData.h"
#include "engine/render/TextureOptions.h"

namespace engine {

// What the last Render did.
struct RenderStats {
    int drawCalls = 0;        // every draw call, shadow pass included
    int shadowDrawCalls = 0;
    int keptShadowDrawCalls = 0;  // of those, redrawing the kept map of still casters
    int itemsDrawn = 0;       // items that passed the camera's frustum test
    int itemsCulled = 0;
    int particlesDrawn = 0;
};

// The steps of a Render, in the order they are issued: culling and sorting the items on
// the CPU, the sun's shadow map, clearing the target, opaque surfaces, then blended
// surfaces and particles.
enum class RenderPass { Cull, Shadow, Clear, Opaque, Effects };

class GlRenderer {
public:
    // Needs a current context; es selects the shader version line. Null with a message
    // in error when no context is current or a shader does not build.
    static std::unique_ptr<GlRenderer> Create(bool es, std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Uploads a mesh; an empty or malformed one gives a null handle and a log line.
    MeshHandle CreateMesh(const MeshData& mesh);
    void DestroyMesh(MeshHandle mesh);
    // The local box of a live mesh (a zero box for a stale handle).
    Bounds MeshBounds(MeshHandle mesh) const;
    bool IsLive(MeshHandle mesh) const;

    // Uploads a picture; an empty or oversized one gives a null handle and a log line.
    TextureHandle CreateTexture(const TextureData& picture, const TextureOptions& options = {});
    void DestroyTexture(TextureHandle texture);
    bool IsLive(TextureHandle texture) const;

    // Side in texels of the shadow map around the camera's cover (default 1024; the maps
    // are half as large again to reach further); false if GL refuses the size.
    bool SetShadowMapSize(int size);
    int shadowMapSize() const { return shadowSize_; }

    void Render(const RenderFrame& frame, const RenderTarget& target);
    const RenderStats& stats() const { return stats_; }
    // Called as each pass's commands have been issued (benchmarks finish the GL work there
    // to time the passes one by one); empty by default.
    void SetPassListener(std::function<void(RenderPass)> listener) { passListener_ = std::move(listener); }

private:
    struct MeshSlot {
        unsigned int vao = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
        Bounds bounds;
        uint32_t generation = 1;
        bool live = false;
    };
    struct TextureSlot {
        unsigned int texture = 0;
        uint32_t generation = 1;
        bool live = false;
    };
    struct Visible {
        float depth;
        uint32_t item;
    };
    struct SurfaceUniforms {
        int model, normalMatrix, viewProjection, lightViewProjection, tiling, colour, albedo, shadowMap,
            lightDirection, lightColour, ambient, cameraPosition, fogColour, fogDensity, fogStart, fogEnd,
            partCount, parts, partColours, shadowBiasScale, shadowLow,
            shadowHigh;
    };
    // One surface program per set of features a draw needs (a software rasteriser pays for
    // every branch it cannot skip): the bits below index surfaces_.
    static constexpr int kTextured = 1;
    static constexpr int kLit = 2;
    static constexpr int kShadowed = 4;  // only with kLit
    static constexpr int kParts = 8;
    static constexpr int kSurfaceVariants = 16;
    struct SurfaceProgram {
        ShaderProgram program;
        SurfaceUniforms u{};
    };
    struct DepthProgram {
        ShaderProgram program;
        int mvp = -1;
        int partCount = -1;
        int parts = -1;
    };
    // A rectangle of shadow map texels, x0 and y0 inside, x1 and y1 past the end.
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // The light's view of the map in use and what the surfaces need to read it.
    struct ShadowView {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 low{0.0f};   // where shadows are shown, in the map's [0, 1] coordinates
        glm::vec3 high{1.0f};
        float biasScale = 1.0f;
    };
    // What the kept map of still casters was drawn for.
    struct KeptShadow {
        bool valid = false;
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        glm::vec3 light{0.0f};
        uint64_t signature = 0;
        glm::mat4 viewProjection{1.0f};
    };
    struct ParticleInstance {
        float centreSize[4];
        float colour[4];
    };

    GlRenderer() = default;
    bool Init(bool es, std::string& error);
    const MeshSlot* Live(MeshHandle mesh) const;
    // The item's box in world space: its palette's when it has one, else its mesh's.
    static Bounds WorldBounds(const DrawItem& item, const MeshSlot& mesh);
    bool BuildPrograms(std::string& error);
    // The surface programs for the fog mode, which is compiled in rather than branched on
    // at every pixel; scenes keep one mode, so this runs once per change of scene.
    bool BuildSurfacePrograms(Fog::Mode fog, std::string& error);
    // Brings the map in use up to date.
    ShadowView ShadowPass(const RenderFrame& frame, float aspect);
    // Draws the still or the moving casters into the bound map; adds the moving ones' texels
    // to area when given. The number of draws.
    int DrawCasters(const RenderFrame& frame, const glm::mat4& lightViewProjection, bool still, TexelRect* area);
    void SetFrameUniforms(const RenderFrame& frame, const glm::mat4& viewProjection, const ShadowView& shadow);
    void DrawSurfaces(const RenderFrame& frame, const std::vector<Visible>& list);
    void DrawParticles(const RenderFrame& frame, const glm::mat4& viewProjection);
    void PassDone(RenderPass pass);

    std::vector<MeshSlot> meshes_;
    std::vector<TextureSlot> textures_;
    bool es_ = false;
    Fog::Mode fog_ = Fog::Mode::Off;  // the mode surfaces_ were built for
    std::array<SurfaceProgram, kSurfaceVariants> surfaces_;  // shadowed-but-unlit entries stay unbuilt
    std::array<DepthProgram, 2> depths_;                     // without and with parts
    ShaderProgram particle_;
    int particleViewProjection_ = -1;
    int particleRight_ = -1;
    int particleUp_ = -1;
    unsigned int shadowTexture_ = 0;
    unsigned int shadowFramebuffer_ = 0;
    int shadowSize_ = 0;
    int shadowPad_ = 0;  // texels the maps reach past the cover on every side
    unsigned int keptTexture_ = 0;
    unsigned int keptFramebuffer_ = 0;
    ShadowCasterTracker casters_;
    KeptShadow kept_;
    TexelRect movingArea_;  // where last frame's moving casters were drawn into the map in use
    unsigned int particleVao_ = 0;
    unsigned int particleQuad_ = 0;
    unsigned int particleInstances_ = 0;
    size_t particleBufferBytes_ = 0;
    std::vector<ParticleInstance> particleScratch_;
    std::array<glm::mat4, PartPalette::kMaxParts> partScratch_{};
    std::vector<Visible> opaque_;
    std::vector<Visible> transparent_;
    RenderStats stats_;
    std::function<void(RenderPass)> passListener_;
};

}  // namespace engine
