/*
 * Empties a path by resetting its count and status; old corners stay in the buffer beyond the
 * count.
 */
#include "engine/nav/NavPath.h"

#include <cassert>

namespace engine {

// With asserts compiled out, a capacity below 1 becomes 1.
NavPath::NavPath(int capacity) : corners_(static_cast<size_t>(capacity > 0 ? capacity : 1)) {
    assert(capacity > 0 && "NavPath needs room for at least one corner");
}

void NavPath::Clear() {
    count_ = 0;
    status_ = NavStatus();
}

const Vec3& NavPath::Corner(int index) const {
    assert(index >= 0 && index < count_ && "NavPath::Corner index out of range: check Count()");
    return corners_[static_cast<size_t>(index)];
}

}  // namespace engine
