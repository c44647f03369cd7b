#pragma once
// Draws one primitive mesh with one material: its shape and look come from the content
// file ("mesh": "Capsule", "radius": 0.3, "color": "#c03030", "texture": "@textures/brick").
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class MeshRenderer : public Renderer {
    ALLEY_COMPONENT(MeshRenderer, Renderer)

public:
    MeshKind mesh = MeshKind::Box;
    glm::vec3 size{1.0f};            // Box, Plane (x by z), Quad (x by y)
    float radius = 0.5f;             // Sphere, Capsule, Cylinder
    float height = 2.0f;             // Capsule (full length), Cylinder
    glm::vec3 center{0.0f};          // the mesh's centre in the object's space
    Color color;
    std::shared_ptr<Texture> texture;
    glm::vec2 tiling{1.0f, 1.0f};
    bool lit = true;
    bool transparent = false;
    bool doubleSided = false;

    MeshShape shape() const { return MeshShape{mesh, size, radius, height}.Normalised(); }
    // Object space to world, with the centre offset.
    glm::mat4 meshToWorld() const;
    Bounds localBounds() const override;
};

}  // namespace engine
