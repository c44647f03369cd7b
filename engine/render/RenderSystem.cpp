/*
 * Turns a World into a picture: BuildFrame collects the main camera, drawable items, particle
 * pools, light and fog into a RenderFrame, and Draw has the renderer paint that frame and then
 * draws the UI. GPU meshes and textures are created the first time a frame needs them and kept in
 * caches that the destructor releases. Screenshot runs the same Draw into a target of its own. The
 * frame holds pointers into live components, so it must be drawn before the world changes.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MannequinLook.h"
#include "engine/render/MannequinRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/render/UiRenderer.h"

namespace engine {

RenderSystem::RenderSystem(GlRenderer& renderer) : renderer_(renderer) {}

// The renderer is held by reference and must outlive this object. The caches hold plain handles,
// which free nothing by themselves.
RenderSystem::~RenderSystem() {
    for (const auto& [shape, mesh] : meshes_) renderer_.DestroyMesh(mesh);
    for (const auto& [id, texture] : textures_) renderer_.DestroyTexture(texture);
    for (MeshHandle mesh : mannequins_) renderer_.DestroyMesh(mesh);
}

void RenderSystem::RegisterTypes() {
    Camera::StaticType();
    Renderer::StaticType();
    MeshRenderer::StaticType();
    MannequinRenderer::StaticType();
    MannequinLook::StaticType();
    Light::StaticType();
    RenderSettings::StaticType();
    ParticleSystem::StaticType();
    TextureRecipe::StaticType();
}

// Cached by shape, so components with equal shapes share one mesh, and Build runs only on the
// first request for a shape.
MeshHandle RenderSystem::MeshFor(const MeshShape& shape) {
    auto it = meshes_.find(shape);
    if (it != meshes_.end()) return it->second;
    // A shape that cannot be made is remembered as nothing, so it is not retried each frame.
    return meshes_.emplace(shape, renderer_.CreateMesh(shape.Build())).first->second;
}

MeshHandle RenderSystem::MannequinMesh(MannequinWeapon weapon, bool gloved) {
    // Ungloved meshes come first, then gloved ones: weapon 1 is slot 1 without gloves and slot
    // kMannequinWeaponCount + 1 with them. Taken by reference, so a new handle lands in the cache.
    MeshHandle& mesh = mannequins_[static_cast<size_t>(weapon) + (gloved ? kMannequinWeaponCount : 0)];
    if (!mesh.valid()) mesh = renderer_.CreateMesh(MannequinModel::Get(weapon, gloved).mesh());
    return mesh;
}

// Cached by texture id: the picture and options are read on the first request only. A null texture
// gives the invalid handle, meaning no texture.
TextureHandle RenderSystem::TextureFor(const Texture* texture) {
    if (texture == nullptr) return TextureHandle{};
    auto it = textures_.find(texture->id());
    if (it != textures_.end()) return it->second;
    return textures_.emplace(texture->id(), renderer_.CreateTexture(texture->picture(), texture->options()))
        .first->second;
}

void RenderSystem::BuildFrame(const World& world, RenderFrame& frame) {
    frame.Clear();
    const Camera* camera = Camera::MainOf(world);
    if (camera == nullptr) {
        // Warned once per stretch without a camera; finding one resets the flag, so losing it
        // again is reported again.
        if (!toldNoCamera_) Log::Warning("RENDER: no enabled camera tagged MainCamera; drawing nothing");
        toldNoCamera_ = true;
        // Clear empties only the lists, so in a reused frame the previous camera would otherwise
        // remain.
        frame.camera = CameraView{};
        frame.clearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    toldNoCamera_ = false;
    frame.camera = camera->View();
    // The picture takes the shape of whatever it is drawn into.
    frame.camera.aspect = 0.0f;
    frame.clearColour = {camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1.0f};

    // The first enabled one of each in world order is used; the null tests below skip the rest.
    const Light* light = nullptr;
    const RenderSettings* settings = nullptr;
    for (const auto& object : world.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            if (c->isDestroyed()) continue;
            // One chain of tests, so a component is handled by the first type it matches; that
            // match is also what makes the static_cast valid.
            const TypeInfo& type = c->type();
            if (type.IsA(MeshRenderer::StaticType())) {
                const auto* r = static_cast<const MeshRenderer*>(c.get());
                if (!r->enabled()) continue;
                DrawItem item;
                item.mesh = MeshFor(r->shape());
                item.model = r->meshToWorld();
                item.material.colour = {r->color.r, r->color.g, r->color.b, r->color.a};
                item.material.texture = TextureFor(r->texture.get());
                item.material.tiling = r->tiling;
                item.material.lit = r->lit;
                item.material.transparent = r->transparent;
                item.material.castShadows = r->castShadows;
                item.material.receiveShadows = r->receiveShadows;
                item.material.doubleSided = r->doubleSided;
                item.ownerSlot = r->handleSlot();
                item.ownerGeneration = r->handleGeneration();
                frame.items.push_back(item);
            } else if (type.IsA(MannequinRenderer::StaticType())) {
                const auto* r = static_cast<const MannequinRenderer*>(c.get());
                if (!r->enabled()) continue;
                DrawItem item;
                item.mesh = MannequinMesh(r->posedWeapon(), r->posedGloved());
                item.model = r->transform().localToWorldMatrix();
                // Points into the component rather than copying the matrices, so the palette must
                // stay alive and unchanged until the frame is drawn.
                item.parts = &r->palette();
                item.material.castShadows = r->castShadows;
                item.material.receiveShadows = r->receiveShadows;
                item.ownerSlot = r->handleSlot();
                item.ownerGeneration = r->handleGeneration();
                frame.items.push_back(item);
            } else if (type.IsA(ParticleSystem::StaticType())) {
                const auto* p = static_cast<const ParticleSystem*>(c.get());
                // The pool is null until the object wakes, and one without living particles would
                // add nothing to the picture.
                if (p->enabled() && p->pool() != nullptr && p->pool()->aliveCount() > 0) frame.particles.push_back(p->pool());
            } else if (light == nullptr && type.IsA(Light::StaticType())) {
                const auto* l = static_cast<const Light*>(c.get());
                if (l->enabled()) light = l;
            } else if (settings == nullptr && type.IsA(RenderSettings::StaticType())) {
                const auto* s = static_cast<const RenderSettings*>(c.get());
                if (s->enabled()) settings = s;
            }
        }
    }
    // A scene without settings: no fog, and the ambient light RenderSettings starts with.
    frame.fog = settings != nullptr ? settings->ToFog() : Fog{};
    const glm::vec3 ambient = settings != nullptr ? settings->ambient() : DirectionalLight{}.ambient;
    if (light != nullptr) {
        frame.light = light->ToDirectional(ambient);
    } else {
        // No sun: only the ambient light.
        frame.light = DirectionalLight{};
        frame.light.colour = glm::vec3(0.0f);
        // With a black light there is nothing for a shadow to take away.
        frame.light.castShadows = false;
        frame.light.ambient = ambient;
    }
}

void RenderSystem::Draw(const World& world, const RenderTarget& target) {
    // frame_ is kept between calls so that its lists keep their capacity.
    BuildFrame(world, frame_);
    renderer_.Render(frame_, target);
    DrawUi(target);
}

// Made on first use, on the context the scene is drawn with.
void RenderSystem::DrawUi(const RenderTarget& target) {
    // A failed creation is remembered, so it is neither retried nor logged again on later draws.
    if (ui_ == nullptr && !uiFailed_) {
        std::string error;
        ui_ = UiRenderer::Create(error);
        uiFailed_ = ui_ == nullptr;
        if (uiFailed_) Log::Warning(error + "; drawing without the UI");
    }
    if (ui_ != nullptr) ui_->Draw(target);
}

// Gives false when the target can't be made; otherwise the result is WritePng's, after the scene
// and UI are drawn at the given size.
bool RenderSystem::Screenshot(const World& world, const std::string& path, int width, int height) {
    RenderTarget target;
    if (!target.Create(width, height)) return false;
    Draw(world, target);
    // Before :: only types and namespaces are looked up, so Screenshot here doesn't mean this
    // member function.
    return Screenshot::WritePng(path, target.ReadPixels());
}

}  // namespace engine
