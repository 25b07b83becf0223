/*
 * Checks the built-in mesh primitives, MeshBuilder and the transformation of bounds. Two tests
 * walk the table kCases, one comparing local bounds and the other checking normals and winding
 * triangle by triangle. Meshes share no vertices between triangles, so vertices i, i + 1 and i + 2
 * form one triangle whenever i is a multiple of three. The remaining tests cover triangle counts,
 * facing, collapsed triangles and serials.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

struct MeshCase {
    const char* name;
    // A factory rather than a mesh, so meshes are built while a test runs and not during static
    // initialisation of the table.
    std::function<std::shared_ptr<const Mesh>()> make;
    Vec3 min;
    Vec3 max;
    bool closed;  // a solid around its centre, so every face looks away from it
};

// Compares each component separately with a tolerance of 1e-4. The checks are not fatal, so one
// run reports every component that is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << name << ": " << what << ".x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << name << ": " << what << ".y";
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << name << ": " << what << ".z";
}

// Sizes are full lengths around the origin: a box of {2, 1, 4} spans -1 to 1, -0.5 to 0.5 and -2
// to 2. A capsule's height includes its caps, so radius 0.5 and height 3 reach 1.5 up and down.
// With radius 1 and height 1 the caps alone need 2, and the result spans -1 to 1.
const MeshCase kCases[] = {
    {"box",
     [] {
         return Mesh::Box({2, 1, 4});
     },
     {-1, -0.5f, -2},
     {1, 0.5f, 2},
     true},
    {"bevelled box",
     [] {
         // The bevel cuts into the box, so the bounds equal those of the plain box.
         return Mesh::BevelledBox({2, 1, 4}, 0.2f);
     },
     {-1, -0.5f, -2},
     {1, 0.5f, 2},
     true},
    {"bevel larger than the box",
     [] {
         // A bevel of 5 cannot fit into a unit box. It must be limited so that the bounds stay at
         // half a unit.
         return Mesh::BevelledBox({1, 1, 1}, 5.0f);
     },
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f},
     true},
    // Twelve segments put vertices on both axes, so the bounds reach the full radius.
    {"cylinder",
     [] { return Mesh::Cylinder(0.5f, 3.0f, 12); },
     {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f},
     true},
    {"cone", [] { return Mesh::Cone(1.0f, 2.0f, 8); }, {-1, -1, -1}, {1, 1, 1}, true},
    {"sphere", [] { return Mesh::Sphere(2.0f, 12, 8); }, {-2, -2, -2}, {2, 2, 2}, true},
    {"capsule",
     [] { return Mesh::Capsule(0.5f, 3.0f, 12, 3); },
     {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f},
     true},
    {"capsule shorter than its caps",
     [] { return Mesh::Capsule(1.0f, 1.0f, 12, 3); },
     {-1, -1, -1},
     {1, 1, 1},
     true},
    {"quad",
     [] {
         return Mesh::Quad({2, 3});
     },
     {-1, -1.5f, 0},
     {1, 1.5f, 0},
     false},
    {"plane",
     [] {
         // The second size runs along z, as the plane lies flat at y = 0.
         return Mesh::Plane({6, 4});
     },
     {-3, 0, -2},
     {3, 0, 2},
     false},
};

TEST(MeshTest, PrimitivesHaveTheirLocalBounds) {
    for (const MeshCase& c : kCases) {
        const auto mesh = c.make();
        ExpectNear(mesh->LocalBounds().min, c.min, "min", c.name);
        ExpectNear(mesh->LocalBounds().max, c.max, "max", c.name);
        ExpectNear(mesh->LocalBounds().Center(), (c.min + c.max) * 0.5f, "center", c.name);
        // Extents are half sizes, measured from the centre.
        ExpectNear(mesh->LocalBounds().Extents(), (c.max - c.min) * 0.5f, "extents", c.name);
    }
}

// Flat shading: the three corners of a triangle carry the face normal of its winding, of unit
// length, and closed solids face outwards everywhere (no face is culled from outside).
TEST(MeshTest, PrimitivesAreFlatShadedAndFaceOutwards) {
    for (const MeshCase& c : kCases) {
        const auto mesh = c.make();
        ASSERT_GT(mesh->TriangleCount(), 0) << c.name;
        // The loop below reads three vertices at a time, so a remainder would take it past the
        // end.
        ASSERT_EQ(mesh->VertexCount() % 3, 0) << c.name;
        const auto& v = mesh->Vertices();
        for (size_t i = 0; i < v.size(); i += 3) {
            // The direction follows from the order of the corners; swapping two of them flips it.
            const Vec3 face = glm::normalize(
                glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position));
            for (size_t k = 0; k < 3; ++k) {
                // The face normal has unit length, so a dot product of 1 checks direction and
                // length together: a vertex normal twice as long would give 2.
                ASSERT_NEAR(glm::dot(v[i + k].normal, face), 1.0f, 1e-4f)
                    << c.name << ": triangle " << i / 3;
            }
            if (c.closed) {
                const Vec3 centroid =
                    (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
                // The closed solids are convex and centred on the origin, so the centroid of a
                // face also points outwards from the middle. A face wound the wrong way gives a
                // negative product.
                ASSERT_GT(glm::dot(face, centroid), 0.0f) << c.name << ": triangle " << i / 3;
            }
        }
    }
}

TEST(MeshTest, QuadFacesMinusZAndPlaneFacesUp) {
    EXPECT_EQ(Mesh::Quad()->Vertices().front().normal, Vec3(0, 0, -1));
    EXPECT_EQ(Mesh::Plane()->Vertices().front().normal, Vec3(0, 1, 0));
}

TEST(MeshTest, LowPolyCountsFollowSegments) {
    // 12 quads of side and 12 triangles on each cap.
    EXPECT_EQ(Mesh::Cylinder(0.5f, 1.0f, 12)->TriangleCount(), 12 * 2 + 12 * 2);
    // One triangle per segment on the side and one on the base.
    EXPECT_EQ(Mesh::Cone(0.5f, 1.0f, 6)->TriangleCount(), 6 + 6);
    EXPECT_EQ(Mesh::Box()->TriangleCount(), 12);
    // Six faces and twelve edge strips of two triangles each, plus one triangle at each of the
    // eight corners: 44.
    EXPECT_EQ(Mesh::BevelledBox(Vec3(1), 0.1f)->TriangleCount(), 6 * 2 + 12 * 2 + 8);
    // Too few segments are raised to the minimum instead of giving an empty mesh.
    EXPECT_EQ(Mesh::Cylinder(0.5f, 1.0f, 1)->TriangleCount(), 3 * 4);
}

TEST(MeshTest, BuilderDropsCollapsedTrianglesAndKeepsSerialsUnique) {
    MeshBuilder builder;
    builder.Triangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {}, {}, {});  // a line
    builder.Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {}, {}, {});
    const auto mesh = builder.Build("one");
    EXPECT_EQ(mesh->TriangleCount(), 1);
    EXPECT_NE(mesh->Serial(), Mesh::Box()->Serial());
    // Building without triangles still returns a mesh, with default bounds.
    EXPECT_EQ(MeshBuilder().Build("empty")->LocalBounds(), Bounds{});
}

TEST(MeshTest, BoundsFollowATransform) {
    const Bounds local{{-1, -0.5f, -2}, {1, 0.5f, 2}};
    Mat4 turned(1.0f);
    turned = glm::translate(turned, Vec3(10, 0, 0));
    turned = glm::rotate(turned, glm::radians(90.0f), Vec3(0, 1, 0));
    // The rotation applies first, then the translation. A quarter turn about y swaps the half
    // sizes 1 on x and 2 on z; moving by 10 then gives x from 8 to 12 and z from -1 to 1.
    const Bounds world = local.Transformed(turned);
    ExpectNear(world.min, {8, -0.5f, -1}, "min", "turned 90 about y");
    ExpectNear(world.max, {12, 0.5f, 1}, "max", "turned 90 about y");
}

}  // namespace
}  // namespace engine
