/*
 * Sorts corners into low and high before any comparison, so a negative width or height never
 * affects a result.
 */
#include "engine/math/Rect.h"

namespace engine {

Rect Rect::MinMax(Vec2 min, Vec2 max) {
    const Vec2 low = glm::min(min, max);
    const Vec2 high = glm::max(min, max);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vec2 Rect::Min() const {
    return glm::min(Vec2(x, y), Vec2(x + width, y + height));
}

Vec2 Rect::Max() const {
    return glm::max(Vec2(x, y), Vec2(x + width, y + height));
}

bool Rect::Contains(Vec2 point) const {
    const Vec2 low = Min();
    const Vec2 high = Max();
    return point.x >= low.x && point.x < high.x && point.y >= low.y && point.y < high.y;
}

bool Rect::Overlaps(const Rect& other) const {
    const Vec2 sharedLow = glm::max(Min(), other.Min());
    const Vec2 sharedHigh = glm::min(Max(), other.Max());
    // Strict tests also reject empty areas: x spans 0 to 2 and 2 to 5 share low 2 and high 2, and
    // 2 < 2 fails.
    return sharedLow.x < sharedHigh.x && sharedLow.y < sharedHigh.y;
}

}  // namespace engine
