#pragma once
// Everything one picture needs, as plain data: the render system fills it from the
// scene each frame and the renderer draws it. Reuse one frame (clear the lists) so a
// steady frame allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/RenderHandles.h"

namespace engine {

class ParticlePool;

// A mesh made of rigid parts (a mannequin's limbs) drawn in one call: each vertex's part
// number picks a matrix from part space to the item's model space and a colour that
// multiplies the material's.
struct PartPalette {
    static constexpr int kMaxParts = 32;

    int count = 0;
    std::array<glm::mat4, kMaxParts> matrices{};
    std::array<glm::vec4, kMaxParts> colours{};
    // Around the parts as posed, in model space; culling uses it instead of the mesh's box.
    Bounds bounds;
};

struct DrawItem {
    MeshHandle mesh;
    Material material;
    glm::mat4 model{1.0f};
    const PartPalette* parts = nullptr;  // owned by the drawn component; valid for the frame
    // The handle of the component that draws it, the same every frame, so the renderer can
    // tell what stands still; slot 0: not known, treated as moving.
    uint32_t ownerSlot = 0;
    uint32_t ownerGeneration = 0;
};

struct DirectionalLight {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels
    glm::vec3 colour{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.37f, 0.42f};
    bool castShadows = true;
    float shadowDistance = 40.0f;  // shadows are drawn this far in front of the camera
};

struct Fog {
    enum class Mode { Off, Linear, Exponential, ExponentialSquared };
    Mode mode = Mode::Off;
    glm::vec3 colour{0.6f, 0.65f, 0.7f};
    float density = 0.02f;  // exponential modes
    float start = 20.0f;    // linear mode: clear up to start, fully fog from end
    float end = 120.0f;
};

struct RenderFrame {
    CameraView camera;
    DirectionalLight light;
    Fog fog;
    glm::vec4 clearColour{0.6f, 0.65f, 0.7f, 1.0f};
    std::vector<DrawItem> items;
    std::vector<const ParticlePool*> particles;

    void Clear() {
        items.clear();
        particles.clear();
    }
};

}  // namespace engine
