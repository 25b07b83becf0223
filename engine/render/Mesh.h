#pragma once
// An immutable triangle list with flat normals for the faceted low-poly look, and its local
// bounds. Meshes are built in code: the primitives below (all centred on the origin, sizes in
// units, y up) or any shape through MeshBuilder. One mesh is shared by every renderer that
// shows it; the renderer copies it to the GPU once, on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshVertex.h"

namespace engine {

class Mesh {
public:
    // Builds from a triangle list (three vertices a triangle; a trailing partial triangle is
    // dropped with an assert). Prefer the factories or MeshBuilder.
    Mesh(std::string name, std::vector<MeshVertex> vertices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // A box of `size`.
    static std::shared_ptr<const Mesh> Box(Vec3 size = Vec3(1.0f));
    // A box of `size` whose edges are cut at 45 degrees, `bevel` units in from each face
    // (clamped to just under half the smallest side).
    static std::shared_ptr<const Mesh> BevelledBox(Vec3 size, float bevel);
    // Upright (along y) cylinder, cone and capsule; `height` is the full height, caps included.
    // Segments go round the y axis (at least 3).
    static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                                int segments = 12);
    static std::shared_ptr<const Mesh> Cone(float radius = 0.5f, float height = 1.0f,
                                            int segments = 12);
    static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                               int segments = 12, int capRings = 3);
    // A faceted sphere of `rings` bands from pole to pole (at least 2).
    static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 12,
                                              int rings = 8);
    // One-sided rectangle in the xy plane facing -z: the side a node looking along +z shows
    // (billboards, labels, screens).
    static std::shared_ptr<const Mesh> Quad(Vec2 size = Vec2(1.0f));
    // One-sided rectangle in the xz plane facing +y (ground, lots, pads); size is (x, z).
    static std::shared_ptr<const Mesh> Plane(Vec2 size = Vec2(10.0f));

    const std::string& Name() const { return name_; }
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int TriangleCount() const { return VertexCount() / 3; }
    // Extent in the mesh's own units: Center() and Extents() (half-sizes).
    const Bounds& LocalBounds() const { return bounds_; }
    // Unique for the life of the process; the renderer keys its GPU copy by it.
    uint32_t Serial() const { return serial_; }

private:
    std::string name_;
    std::vector<MeshVertex> vertices_;
    Bounds bounds_;
    uint32_t serial_;
};

}  // namespace engine
