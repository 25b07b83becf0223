/*
 * Turns points into flat-shaded triangles. All shape calls end in Triangle, which drops collapsed
 * ones, flips inward ones if an outward centre is set, and stores three vertices with one shared
 * normal. The centre affects only triangles added after it, so set it first; Build then moves the
 * vertices into a Mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Twice the area below which a triangle counts as collapsed (square units).
constexpr float kMinDoubleArea = 1e-10f;

// For a box of size 2, the point (1, 1, 0) on the top face gives t = (1, 1, 0.5) and so the uv (1,
// 0.5). On a tie x wins over y, and y over z.
Vec2 ProjectOnBox(Vec3 point, Vec3 normal, Vec3 size) {
    const Vec3 a = glm::abs(normal);
    const Vec3 safe = glm::max(size, Vec3(1e-6f));
    const Vec3 t = point / safe + Vec3(0.5f);
    if (a.x >= a.y && a.x >= a.z)
        return {t.z, t.y};
    if (a.y >= a.z)
        return {t.x, t.z};
    return {t.x, t.y};
}

}  // namespace

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 uvA, Vec2 uvB, Vec2 uvC) {
    Vec3 cross = glm::cross(b - a, c - a);
    const float doubleArea = glm::length(cross);
    // Written as a negation so that a NaN area is dropped too.
    if (!(doubleArea > kMinDoubleArea))
        return;
    Vec3 normal = cross / doubleArea;
    // Swapping two corners reverses the winding; their uvs and the normal must change with them.
    if (outward_ && glm::dot(normal, (a + b + c) / 3.0f - center_) < 0.0f) {
        std::swap(b, c);
        std::swap(uvB, uvC);
        normal = -normal;
    }
    vertices_.push_back({a, normal, uvA});
    vertices_.push_back({b, normal, uvB});
    vertices_.push_back({c, normal, uvC});
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvA, Vec2 uvB, Vec2 uvC, Vec2 uvD) {
    Triangle(a, b, c, uvA, uvB, uvC);
    Triangle(a, c, d, uvA, uvC, uvD);
}

void MeshBuilder::BoxProjectedQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 size) {
    Vec3 normal = glm::cross(b - a, c - a);
    // If a, b and c span no area, the other half of the quad supplies the normal.
    if (glm::dot(normal, normal) <= 0.0f)
        normal = glm::cross(c - a, d - a);
    Quad(a, b, c, d, ProjectOnBox(a, normal, size), ProjectOnBox(b, normal, size),
         ProjectOnBox(c, normal, size), ProjectOnBox(d, normal, size));
}

void MeshBuilder::Revolve(std::span<const Vec2> profile, int segments) {
    assert(segments >= 3 && "MeshBuilder::Revolve needs at least 3 segments");
    if (profile.size() < 2 || segments < 3)
        return;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    const float rows = static_cast<float>(profile.size() - 1);
    auto at = [&](size_t row, int segment) {
        // The modulo brings the last column back to angle 0 exactly, so the seam closes without a
        // gap, while its u still reaches 1.
        const float angle = step * static_cast<float>(segment % segments);
        const Vec2 p = profile[row];
        return Vec3(p.x * std::sin(angle), p.y, p.x * std::cos(angle));
    };
    auto uv = [&](size_t row, int segment) {
        return Vec2(static_cast<float>(segment) / static_cast<float>(segments),
                    static_cast<float>(row) / rows);
    };
    for (size_t row = 0; row + 1 < profile.size(); ++row) {
        for (int s = 0; s < segments; ++s) {
            // Winding: counter-clockwise seen from outside for a bottom-to-top profile.
            Quad(at(row, s), at(row, s + 1), at(row + 1, s + 1), at(row + 1, s), uv(row, s),
                 uv(row, s + 1), uv(row + 1, s + 1), uv(row + 1, s));
        }
    }
}

std::shared_ptr<const Mesh> MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<const Mesh>(std::move(name), std::move(vertices_));
    // A moved-from vector has no promised content; clearing it lets the builder start another
    // mesh. The outward setting stays.
    vertices_.clear();
    return mesh;
}

}  // namespace engine
