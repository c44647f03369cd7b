#pragma once
// The primitive meshes everything is built from; each is centred on the origin, with
// outward normals and texture coordinates from 0 to 1 that read the right way round
// from outside (u to the viewer's right, v up).
#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine {

class MeshFactory {
public:
    // A box of the given full size; each face maps the whole texture.
    static MeshData Box(const glm::vec3& size);
    // A flat rectangle in the x-z plane facing +y (ground, road, floors).
    static MeshData Plane(const glm::vec2& size);
    // A flat rectangle in the x-y plane facing +z (backdrops, signs).
    static MeshData Quad(const glm::vec2& size);
    // A latitude-longitude sphere.
    static MeshData Sphere(float radius, int slices = 24, int stacks = 16);
    // A closed cylinder along y of the given full height.
    static MeshData Cylinder(float radius, float height, int slices = 24);
    // A capsule along y; height is the full length including both caps, never less than
    // the diameter (a shorter one is a sphere).
    static MeshData Capsule(float radius, float height, int slices = 24, int capStacks = 8);
};

}  // namespace engine
