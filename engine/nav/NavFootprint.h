#pragma once
// A shape's outline on the ground in world space: an oriented rectangle or a
// circle on the XZ plane. Points are Vec2(x, z). Containment takes a margin,
// so the same outline serves grown obstacles (margin = agent radius, giving a
// rounded rectangle) and exact walkable areas (margin 0).
//
// The orientation is the node's turn about the up axis; tilt is ignored, as is
// height (the grid has one floor).
#include "engine/math/Types.h"
#include "engine/nav/NavShape.h"

namespace engine {

class Node;

class NavFootprint {
public:
    NavFootprint() = default;
    // The outline of `shape` placed by the world transform of `node`.
    static NavFootprint Of(const NavShape& shape, const Node& node);
    // A rectangle centred at `center` whose local x axis points along `axisX` (unit length).
    static NavFootprint Rectangle(Vec2 center, Vec2 halfExtents, Vec2 axisX = Vec2(1.0f, 0.0f));
    static NavFootprint Circle(Vec2 center, float radius);

    // True when `point` is within `margin` of the outline or inside it.
    bool Contains(Vec2 point, float margin) const;
    // The axis-aligned box around the outline grown by `margin`.
    void Bounds(float margin, Vec2& min, Vec2& max) const;

private:
    NavShapeType type_ = NavShapeType::Box;
    Vec2 center_{0.0f};
    Vec2 axisX_{1.0f, 0.0f};
    Vec2 halfExtents_{0.0f};
    float radius_ = 0.0f;
};

}  // namespace engine
