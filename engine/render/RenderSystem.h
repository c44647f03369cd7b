#pragma once
// Turns the world into pictures: each frame it walks the active scene objects, takes the
// main camera, the first light and render settings, every enabled MeshRenderer,
// MannequinRenderer and ParticleSystem, and draws them with the GL renderer. Meshes are
// made once per shape (and per mannequin weapon) and textures uploaded once each; a
// steady frame allocates nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GlRenderer.h"
#include "engine/render/MannequinModel.h"
#include "engine/render/MeshShape.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Screenshot.h"

namespace engine {

class Texture;
class UiRenderer;
class World;

class RenderSystem {
public:
    explicit RenderSystem(GlRenderer& renderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Fills frame from the world (uploading new meshes and textures on the way).
    void BuildFrame(const World& world, RenderFrame& frame);
    // Builds this frame and draws it to the target, then every canvas over it (the
    // frame's drawing step).
    void Draw(const World& world, const RenderTarget& target);
    // Builds this frame and writes it, UI included, as a PNG of the given size.
    bool Screenshot(const World& world, const std::string& path, int width = Screenshot::kWidth,
                    int height = Screenshot::kHeight);

    const RenderFrame& frame() const { return frame_; }
    const RenderStats& stats() const { return renderer_.stats(); }
    // Null until the first Draw, and when the UI cannot be drawn on this context.
    const UiRenderer* ui() const { return ui_.get(); }
    // Distinct meshes made so far (one per shape in use).
    size_t meshCount() const { return meshes_.size(); }

    // Every component type of the drawing layer, for the app's type registration.
    static void RegisterTypes();

private:
    MeshHandle MeshFor(const MeshShape& shape);
    MeshHandle MannequinMesh(MannequinWeapon weapon, bool gloved);
    TextureHandle TextureFor(const Texture* texture);
    void DrawUi(const RenderTarget& target);

    GlRenderer& renderer_;
    RenderFrame frame_;
    std::unordered_map<MeshShape, MeshHandle, MeshShape::Hash> meshes_;
    std::unordered_map<uint64_t, TextureHandle> textures_;
    std::array<MeshHandle, 2 * kMannequinWeaponCount> mannequins_{};
    bool toldNoCamera_ = false;
    std::unique_ptr<UiRenderer> ui_;
    bool uiFailed_ = false;
};

}  // namespace engine
