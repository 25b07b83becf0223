#include "engine/nav/NavFootprint.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

Vec2 Ground(const Vec3& v) {
    return Vec2(v.x, v.z);
}

// The node's local x axis flattened onto the ground; a node tipped so far that
// its x axis points straight up keeps the world axes.
Vec2 GroundAxisX(const Node& node) {
    const Vec2 axis = Ground(node.TransformDirection(kWorldRight));
    const float length = glm::length(axis);
    return length > 1e-6f ? axis / length : Vec2(1.0f, 0.0f);
}

}  // namespace

NavFootprint NavFootprint::Of(const NavShape& shape, const Node& node) {
    const Vec2 center = Ground(node.TransformPoint(shape.center));
    const Vec3 scale = glm::abs(node.LossyScale());
    if (shape.type == NavShapeType::Cylinder) {
        return Circle(center, std::abs(shape.radius) * std::max(scale.x, scale.z));
    }
    const Vec2 half =
        0.5f * Vec2(std::abs(shape.size.x) * scale.x, std::abs(shape.size.z) * scale.z);
    return Rectangle(center, half, GroundAxisX(node));
}

NavFootprint NavFootprint::Rectangle(Vec2 center, Vec2 halfExtents, Vec2 axisX) {
    NavFootprint footprint;
    footprint.type_ = NavShapeType::Box;
    footprint.center_ = center;
    footprint.halfExtents_ = glm::abs(halfExtents);
    footprint.axisX_ = axisX;
    return footprint;
}

NavFootprint NavFootprint::Circle(Vec2 center, float radius) {
    NavFootprint footprint;
    footprint.type_ = NavShapeType::Cylinder;
    footprint.center_ = center;
    footprint.radius_ = std::abs(radius);
    return footprint;
}

bool NavFootprint::Contains(Vec2 point, float margin) const {
    const Vec2 d = point - center_;
    if (type_ == NavShapeType::Cylinder) {
        const float reach = radius_ + margin;
        return glm::dot(d, d) <= reach * reach;
    }
    // In the rectangle's own axes the grown outline is a rounded rectangle:
    // the distance past the half extents must stay within the margin.
    const Vec2 axisZ(-axisX_.y, axisX_.x);
    const Vec2 local(glm::dot(d, axisX_), glm::dot(d, axisZ));
    const Vec2 outside = glm::max(glm::abs(local) - halfExtents_, Vec2(0.0f));
    return glm::dot(outside, outside) <= margin * margin;
}

void NavFootprint::Bounds(float margin, Vec2& min, Vec2& max) const {
    Vec2 extent;
    if (type_ == NavShapeType::Cylinder) {
        extent = Vec2(radius_);
    } else {
        const Vec2 axisZ(-axisX_.y, axisX_.x);
        extent = glm::abs(axisX_) * halfExtents_.x + glm::abs(axisZ) * halfExtents_.y;
    }
    extent += Vec2(margin);
    min = center_ - extent;
    max = center_ + extent;
}

}  // namespace engine
