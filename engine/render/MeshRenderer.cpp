/*
 * Describes a primitive mesh's settings to the schema, and places the shape by its centre offset,
 * both for the world matrix and for the local box.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Schema.h"

namespace engine {

ALLEY_TYPE(MeshRenderer)
void MeshRenderer::Describe(Schema<MeshRenderer>& s) {
    s.field("mesh", &MeshRenderer::mesh)
        .field("size", &MeshRenderer::size, NumberRange::AtLeast(0))
        .field("radius", &MeshRenderer::radius, NumberRange::AtLeast(0))
        .field("height", &MeshRenderer::height, NumberRange::AtLeast(0))
        .field("center", &MeshRenderer::center)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("tiling", &MeshRenderer::tiling, NumberRange::Above(0))
        .field("lit", &MeshRenderer::lit)
        .field("transparent", &MeshRenderer::transparent)
        .field("doubleSided", &MeshRenderer::doubleSided);
}

glm::mat4 MeshRenderer::meshToWorld() const {
    // The offset is applied before the object's own matrix, so it turns and scales with the
    // object: at scale 2, a centre of (0, 1, 0) lies two units up.
    return glm::translate(transform().localToWorldMatrix(), center);
}

Bounds MeshRenderer::localBounds() const {
    const Bounds b = shape().LocalBounds();
    return Bounds{b.min + center, b.max + center};
}

}  // namespace engine
