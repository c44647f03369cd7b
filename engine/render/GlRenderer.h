#pragma once
// Draws a RenderFrame with OpenGL 3.3 core or OpenGL ES 3.0: a shadow map for the sun,
// lit opaque things front to back, blended things back to front, then particles. It
// owns every mesh and texture it was given; destroy it before the window's context.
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
#include "engine/render/TextureData.h"
#include "engine/render/TextureOptions.h"

namespace engine {

// What the last Render did.
struct RenderStats {
    int drawCalls = 0;        // every draw call, shadow pass included
    int shadowDrawCalls = 0;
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

    // Shadow map side in texels (default 1024); false if GL refuses the size.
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
            lightDirection, lightColour, ambient, cameraPosition, fogMode, fogColour, fogDensity, fogStart, fogEnd,
            partCount, parts, partColours;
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
    struct ParticleInstance {
        float centreSize[4];
        float colour[4];
    };

    GlRenderer() = default;
    bool Init(bool es, std::string& error);
    const MeshSlot* Live(MeshHandle mesh) const;
    // The item's box in world space: its palette's when it has one, else its mesh's.
    static Bounds WorldBounds(const DrawItem& item, const MeshSlot& mesh);
    bool BuildPrograms(bool es, std::string& error);
    void ShadowPass(const RenderFrame& frame, const glm::mat4& lightViewProjection);
    void SetFrameUniforms(const RenderFrame& frame, const glm::mat4& viewProjection,
                          const glm::mat4& lightViewProjection);
    void DrawSurfaces(const RenderFrame& frame, const std::vector<Visible>& list);
    void DrawParticles(const RenderFrame& frame, const glm::mat4& viewProjection);
    void PassDone(RenderPass pass);

    std::vector<MeshSlot> meshes_;
    std::vector<TextureSlot> textures_;
    std::array<SurfaceProgram, kSurfaceVariants> surfaces_;  // shadowed-but-unlit entries stay unbuilt
    std::array<DepthProgram, 2> depths_;                     // without and with parts
    ShaderProgram particle_;
    int particleViewProjection_ = -1;
    int particleRight_ = -1;
    int particleUp_ = -1;
    unsigned int shadowTexture_ = 0;
    unsigned int shadowFramebuffer_ = 0;
    int shadowSize_ = 0;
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
