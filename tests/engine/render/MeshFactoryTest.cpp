/*
 * Measures generated meshes instead of comparing them with stored vertex lists, so tessellation
 * can change while size, normals, winding and texture direction stay fixed. A table of primitives
 * with expected bounds runs through one shared test, and the winding check is reused for meshes
 * joined by Append. That check compares each face's cross product with its vertex normals, so it
 * needs no knowledge of the shape.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFactory.h"

namespace engine {
namespace {

struct PrimitiveCase {
    const char* name;
    MeshData mesh;
    glm::vec3 expectedMin;
    glm::vec3 expectedMax;
};

// Expected bounds are half the requested sizes because the primitives are centred on the origin: a
// 2 x 4 x 6 box spans -1..1, -2..2 and -3..3. A capsule's height includes its caps, so 1.8 gives
// -0.9..0.9. With radius 0.5 and height 0.2 the caps alone need 1.0, so the result spans
// -0.5..0.5.
std::vector<PrimitiveCase> Primitives() {
    return {
        {"box", MeshFactory::Box({2.0f, 4.0f, 6.0f}), {-1, -2, -3}, {1, 2, 3}},
        {"plane", MeshFactory::Plane({10.0f, 4.0f}), {-5, 0, -2}, {5, 0, 2}},
        {"quad", MeshFactory::Quad({3.0f, 2.0f}), {-1.5f, -1, 0}, {1.5f, 1, 0}},
        {"sphere", MeshFactory::Sphere(0.5f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cylinder", MeshFactory::Cylinder(0.5f, 3.0f), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {"capsule", MeshFactory::Capsule(0.3f, 1.8f), {-0.3f, -0.9f, -0.3f}, {0.3f, 0.9f, 0.3f}},
        {"capsule shorter than its diameter is a sphere", MeshFactory::Capsule(0.5f, 0.2f),
         {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Seen from outside in a right-handed reading, every triangle winds clockwise (its
// cross product points inwards), or back-face culling would hide the outside of a mesh.
void ExpectOutwardWinding(const MeshData& mesh, const char* name) {
    // Checked first because the loop reads i + 1 and i + 2, which would run past the end of a list
    // that is not made of whole triples. A failing ASSERT leaves this helper but not the test that
    // called it.
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size()) << name;
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The length of this cross product is twice the triangle's area, so near zero it has no
        // usable direction and the sign test below would be noise.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) continue;  // pole triangles collapse to a point
        // The sum is left unnormalised because the test needs just the sign of the dot product.
        // Adding all three normals gives a facing direction even where smooth shading makes them
        // differ.
        const glm::vec3 normal = a.normal + b.normal + c.normal;
        EXPECT_LT(glm::dot(face, normal), 0.0f) << name << " triangle " << i / 3;
    }
}

TEST(MeshFactory, PrimitivesHaveTheirSizeUnitNormalsAndOutwardFaces) {
    for (const PrimitiveCase& c : Primitives()) {
        ASSERT_FALSE(c.mesh.empty()) << c.name;
        const Bounds b = c.mesh.ComputeBounds();
        ExpectNear(b.min, c.expectedMin, c.name);
        ExpectNear(b.max, c.expectedMax, c.name);
        for (const Vertex& v : c.mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
            EXPECT_GE(v.uv.x, 0.0f) << c.name;
            EXPECT_LE(v.uv.y, 1.0f) << c.name;
        }
        ExpectOutwardWinding(c.mesh, c.name);
    }
}

// u must run to the viewer's right (left-handed reading: right = cross(up, forward)), or
// every facade and sign reads mirrored.
TEST(MeshFactory, TexturesReadTheRightWayRoundFromOutside) {
    struct Case {
        const char* name;
        MeshData mesh;
        glm::vec3 normal;
        glm::vec3 up;
    };
    const Case cases[] = {
        {"box front", MeshFactory::Box({1, 1, 1}), {0, 0, 1}, {0, 1, 0}},
        {"box side", MeshFactory::Box({1, 1, 1}), {1, 0, 0}, {0, 1, 0}},
        {"quad", MeshFactory::Quad({1, 1}), {0, 0, 1}, {0, 1, 0}},
        {"cylinder wall", MeshFactory::Cylinder(1, 1, 16), {0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // A viewer facing the surface looks along -normal. For normal +z and up +y this gives (-1,
        // 0, 0), so u has to grow towards -x on that face; for normal +x it gives +z.
        const glm::vec3 viewerRight = glm::cross(c.up, -c.normal);
        // Two vertices on the face, left and right of each other: u must grow to the right.
        const Vertex* left = nullptr;
        const Vertex* right = nullptr;
        for (const Vertex& v : c.mesh.vertices) {
            // Unit normals with a dot product under 0.99 are more than about 8 degrees apart,
            // which drops the vertices of a box's other faces even though they share corner
            // positions.
            if (glm::dot(v.normal, c.normal) < 0.99f) continue;
            if (left == nullptr || glm::dot(v.position, viewerRight) < glm::dot(left->position, viewerRight)) left = &v;
            if (right == nullptr || glm::dot(v.position, viewerRight) > glm::dot(right->position, viewerRight)) right = &v;
        }
        ASSERT_TRUE(left != nullptr && right != nullptr) << c.name;
        EXPECT_LT(left->uv.x, right->uv.x) << c.name;
    }
}

TEST(MeshFactory, ClosedPrimitivesPointTheirNormalsAwayFromTheCentre) {
    // These shapes are convex and contain the origin, so a vertex position and its outward normal
    // can never point in opposing directions. An inverted normal makes the product negative.
    for (const MeshData& mesh : {MeshFactory::Box({1, 2, 3}), MeshFactory::Sphere(1.0f), MeshFactory::Capsule(0.5f, 2.0f),
                                 MeshFactory::Cylinder(1.0f, 1.0f)}) {
        for (const Vertex& v : mesh.vertices) EXPECT_GE(glm::dot(v.position, v.normal), 0.0f);
    }
}

TEST(MeshData, AppendMovesTheMeshAndKeepsFacesOutwardUnderMirroring) {
    MeshData composite = MeshFactory::Box({1, 1, 1});
    // The sphere moves to y 1.5..2.5 while the box keeps -0.5..0.5, hence the joint range of
    // -0.5..2.5.
    composite.Append(MeshFactory::Sphere(0.5f), glm::translate(glm::mat4(1.0f), {0, 2, 0}));
    const Bounds b = composite.ComputeBounds();
    ExpectNear(b.min, {-0.5f, -0.5f, -0.5f}, "composite min");
    ExpectNear(b.max, {0.5f, 2.5f, 0.5f}, "composite max");
    ExpectOutwardWinding(composite, "composite");

    MeshData mirrored;
    // This scale has determinant -2, and a negative determinant reverses the winding of
    // transformed triangles. Append must turn the index order back for the check to hold.
    mirrored.Append(MeshFactory::Capsule(0.3f, 1.0f), glm::scale(glm::mat4(1.0f), {-1.0f, 2.0f, 1.0f}));
    ExpectOutwardWinding(mirrored, "mirrored");
}

}  // namespace
}  // namespace engine
