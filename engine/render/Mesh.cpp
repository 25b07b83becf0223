/*
 * Generates the primitive shapes as flat triangle lists and holds the one constructor all meshes
 * go through. A factory takes absolute sizes, raises too small segment counts and feeds points to
 * a local MeshBuilder, whose Build hands the triangles to the constructor to be trimmed, measured
 * and numbered. The round shapes are just (radius, y) profiles turned about the y axis. The solids
 * let the builder turn their triangles away from the origin, while Quad and Plane depend on their
 * corner order.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

// Serials start at 1 and are counted apart from those of materials. The counter takes no lock, so
// meshes must not be constructed on two threads at once.
uint32_t NextSerial() {
    static uint32_t next = 0;
    return ++next;
}

Bounds BoundsOf(const std::vector<MeshVertex>& vertices) {
    if (vertices.empty())
        return {};
    // Starting from the first vertex, not from a zero box, keeps the origin out of the bounds of a
    // mesh that lies away from it.
    Bounds bounds{vertices.front().position, vertices.front().position};
    for (const MeshVertex& vertex : vertices) bounds.Encapsulate(vertex.position);
    return bounds;
}

int AtLeast(int value, int minimum) {
    return value < minimum ? minimum : value;
}

// Points of a quarter circle of `radius` around (0, centerY) from the equator (t = 0) to the
// pole (t = 1), upwards or downwards, as (radius, y) profile points.
Vec2 ArcPoint(float radius, float centerY, float t, float direction) {
    // With radius 1, centerY 0.5 and direction 1, t = 0 gives (1, 0.5) and t = 1 gives about (0,
    // 1.5).
    const float angle = t * 0.5f * std::numbers::pi_v<float>;
    return {radius * std::cos(angle), centerY + direction * radius * std::sin(angle)};
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices)
    : name_(std::move(name)), vertices_(std::move(vertices)), serial_(NextSerial()) {
    assert(vertices_.size() % 3 == 0 && "Mesh takes a triangle list: three vertices a triangle");
    // Where asserts are off this still keeps whole triangles only: 7 vertices become 6. It comes
    // before the bounds so that dropped vertices don't widen them.
    vertices_.resize(vertices_.size() - vertices_.size() % 3);
    bounds_ = BoundsOf(vertices_);
}

Mesh::~Mesh() {
    // Only the serial is queued, since the mesh itself is going away; no GL call is made here.
    GpuReleaseQueue::Push(GpuReleaseQueue::Kind::Mesh, serial_);
}

std::shared_ptr<const Mesh> Mesh::Box(Vec3 size) {
    return BevelledBox(size, 0.0f);
}

std::shared_ptr<const Mesh> Mesh::BevelledBox(Vec3 size, float bevel) {
    const Vec3 h = glm::abs(size) * 0.5f;
    // The factor 0.99 keeps every face wider than nothing: with a smallest side of 1 the bevel
    // stops at 0.495, which leaves a strip 0.01 wide. A negative bevel counts as 0.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    // Each corner (signs sx, sy, sz) splits into three points, one on each face it touches;
    // face, edge and corner pieces join those points.
    auto corner = [&](int axis, float sx, float sy, float sz) {
        // All three coordinates are pulled in by the bevel, then the one along `axis` is pushed
        // back out to the face. For h = (1, 1, 1) and b = 0.2, corner(0, 1, 1, 1) is (1, 0.8,
        // 0.8).
        Vec3 p(sx * (h.x - b), sy * (h.y - b), sz * (h.z - b));
        p[axis] = Vec3(sx, sy, sz)[axis] * h[axis];
        return p;
    };
    MeshBuilder builder;
    // In triangles: 6 faces and 12 edges of two each, and 8 corners of one, 44 in all.
    builder.Reserve(6 * 2 + 12 * 2 + 8);
    builder.FaceOutwardFrom(Vec3(0.0f));
    const Vec3 full = 2.0f * h;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            // The face of this axis and sign.
            std::array<Vec3, 4> face;
            const float su[4] = {-1, 1, 1, -1};
            const float sv[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                Vec3 signs;
                signs[axis] = s;
                signs[u] = su[i];
                signs[v] = sv[i];
                face[static_cast<size_t>(i)] = corner(axis, signs.x, signs.y, signs.z);
            }
            builder.BoxProjectedQuad(face[0], face[1], face[2], face[3], full);
            // The edge running along v between this face and the face of axis u, sign t.
            for (float t : {-1.0f, 1.0f}) {
                Vec3 lo;
                lo[axis] = s;
                lo[u] = t;
                lo[v] = -1.0f;
                Vec3 hi = lo;
                hi[v] = 1.0f;
                // Each axis serves once as v, with four sign pairs (s, t), so the 12 edges come
                // out once each. With a bevel of 0 both long sides coincide and the builder drops
                // the strip.
                builder.BoxProjectedQuad(
                    corner(axis, lo.x, lo.y, lo.z), corner(axis, hi.x, hi.y, hi.z),
                    corner(u, hi.x, hi.y, hi.z), corner(u, lo.x, lo.y, lo.z), full);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const Vec3 a = corner(0, sx, sy, sz);
                const Vec3 c = corner(1, sx, sy, sz);
                const Vec3 d = corner(2, sx, sy, sz);
                // A corner piece takes fixed uvs instead of the box projection. At bevel 0 its
                // three points are one and it vanishes.
                builder.Triangle(a, c, d, {0, 0}, {1, 0}, {0, 1});
            }
        }
    }
    return builder.Build(b > 0.0f ? "BevelledBox" : "Box");
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    const float r = std::abs(radius);
    const float y = std::abs(height) * 0.5f;
    // The first and last points on the axis close the ends: the bands next to them become the flat
    // caps.
    const Vec2 profile[] = {{0.0f, -y}, {r, -y}, {r, y}, {0.0f, y}};
    MeshBuilder builder;
    builder.FaceOutwardFrom(Vec3(0.0f));
    builder.Revolve(profile, AtLeast(segments, 3));
    return builder.Build("Cylinder");
}

std::shared_ptr<const Mesh> Mesh::Cone(float radius, float height, int segments) {
    const float r = std::abs(radius);
    const float y = std::abs(height) * 0.5f;
    const Vec2 profile[] = {{0.0f, -y}, {r, -y}, {0.0f, y}};
    MeshBuilder builder;
    builder.FaceOutwardFrom(Vec3(0.0f));
    builder.Revolve(profile, AtLeast(segments, 3));
    return builder.Build("Cone");
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    const float r = std::abs(radius);
    const int bands = AtLeast(rings, 2);
    std::vector<Vec2> profile;
    profile.reserve(static_cast<size_t>(bands) + 1);
    // The angle runs from -90 to 90 degrees, bottom to top. Two bands give the points (0, -r), (r,
    // 0) and (0, r).
    for (int i = 0; i <= bands; ++i) {
        const float angle =
            std::numbers::pi_v<float> * (static_cast<float>(i) / static_cast<float>(bands) - 0.5f);
        profile.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    // The cosine of a rounded pi / 2 is not exactly 0. Putting the poles right on the axis makes
    // one edge of each quad there collapse to a point, so that half is dropped.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    MeshBuilder builder;
    builder.FaceOutwardFrom(Vec3(0.0f));
    builder.Revolve(profile, AtLeast(segments, 3));
    return builder.Build("Sphere");
}

std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings) {
    const float r = std::abs(radius);
    // A capsule shorter than its two caps is a sphere.
    const float halfBody = std::max(std::abs(height) * 0.5f - r, 0.0f);
    const int rings = AtLeast(capRings, 1);
    std::vector<Vec2> profile;
    profile.reserve(static_cast<size_t>(rings) * 2 + 2);
    // The lower cap is walked from pole to equator and the upper one from equator to pole, so the
    // profile keeps rising. The straight body is the band between the two equators; when halfBody
    // is 0 they coincide and that band is dropped.
    for (int i = rings; i >= 0; --i) {
        profile.push_back(ArcPoint(r, -halfBody, static_cast<float>(i) / rings, -1.0f));
    }
    for (int i = 0; i <= rings; ++i) {
        profile.push_back(ArcPoint(r, halfBody, static_cast<float>(i) / rings, 1.0f));
    }
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    MeshBuilder builder;
    builder.FaceOutwardFrom(Vec3(0.0f));
    builder.Revolve(profile, AtLeast(segments, 3));
    return builder.Build("Capsule");
}

// FaceOutwardFrom the origin would be no help here: the rectangle passes through the origin, so
// neither side faces away from it.
std::shared_ptr<const Mesh> Mesh::Quad(Vec2 size) {
    const Vec2 h = glm::abs(size) * 0.5f;
    MeshBuilder builder;
    // Counter-clockwise seen from -z, so the front faces -z.
    builder.Quad({h.x, -h.y, 0.0f}, {-h.x, -h.y, 0.0f}, {-h.x, h.y, 0.0f}, {h.x, h.y, 0.0f}, {1, 0},
                 {0, 0}, {0, 1}, {1, 1});
    return builder.Build("Quad");
}

std::shared_ptr<const Mesh> Mesh::Plane(Vec2 size) {
    const Vec2 h = glm::abs(size) * 0.5f;
    MeshBuilder builder;
    // Counter-clockwise seen from above, which gives the +y normal. u grows with x and v with z,
    // as on the top of a box-projected shape.
    builder.Quad({-h.x, 0.0f, h.y}, {h.x, 0.0f, h.y}, {h.x, 0.0f, -h.y}, {-h.x, 0.0f, -h.y}, {0, 1},
                 {1, 1}, {1, 0}, {0, 0});
    return builder.Build("Plane");
}

}  // namespace engine
