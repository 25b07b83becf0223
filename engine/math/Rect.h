#pragma once
// An axis-aligned rectangle in a y-up plane (screen pixels with the origin at the bottom left,
// or a UI node's local units). (x, y) is the corner where the size starts; a negative width or
// height extends the other way, and Min/Max/Contains/Overlaps treat it as the same area.
#include "engine/math/Types.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // The rectangle spanning the corners min and max (in either order).
    static Rect MinMax(Vec2 min, Vec2 max);

    // Smallest x and y of the area.
    Vec2 Min() const;
    // Largest x and y of the area.
    Vec2 Max() const;
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // (width, height) as stored, negative parts included.
    Vec2 Size() const { return {width, height}; }

    // True when point lies in the area, min edges included and max edges excluded, so a point
    // on an edge shared by two neighbours belongs to exactly one of them.
    bool Contains(Vec2 point) const;
    // True when the two areas share a part of positive size; touching edges do not overlap.
    bool Overlaps(const Rect& other) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
