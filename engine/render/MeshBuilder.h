#pragma once
// Collects flat-shaded triangles for a Mesh. Every triangle gets its own face normal from its
// winding (counter-clockwise seen from the front); triangles of no area are dropped, so shapes
// may collapse quads to points (poles, apexes, a bevel of 0) freely.
//
// For convex shapes, FaceOutwardFrom(centre) turns each triangle to face away from the centre,
// which frees the shape code from getting windings right.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshVertex.h"

namespace engine {

class MeshBuilder {
public:
    void Reserve(int triangles) { vertices_.reserve(static_cast<size_t>(triangles) * 3); }
    void FaceOutwardFrom(Vec3 center) {
        outward_ = true;
        center_ = center;
    }

    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 uvA, Vec2 uvB, Vec2 uvC);
    // Two triangles a-b-c and a-c-d.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvA, Vec2 uvB, Vec2 uvC, Vec2 uvD);
    // As Quad with uvs projected from the box of `size` centred on the origin, along the axis
    // nearest to the face normal: one texture repeat per face of that box.
    void BoxProjectedQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 size);
    // Turns a profile of (radius, y) points, bottom to top, about the y axis in `segments`
    // steps. A profile that starts and ends at radius 0 gives a closed solid.
    void Revolve(std::span<const Vec2> profile, int segments);

    int TriangleCount() const { return static_cast<int>(vertices_.size() / 3); }
    std::shared_ptr<const Mesh> Build(std::string name);

private:
    std::vector<MeshVertex> vertices_;
    Vec3 center_{0.0f};
    bool outward_ = false;
};

}  // namespace engine
