/*
 * Holds an obstacle's shape and flags and tells the grid when it goes live, stops or changes
 * flags; a new shape only raises a version the grid compares.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/nav/NavGrid.h"

namespace engine {

NavObstacle::NavObstacle(const NavShape& shape, uint8_t flags) : shape_(shape), flags_(flags) {}

void NavObstacle::SetShape(const NavShape& shape) {
    shape_ = shape;
    ++shapeVersion_;
}

void NavObstacle::SetFlags(uint8_t flags) {
    if (flags == flags_)
        return;
    flags_ = flags;
    // A disabled obstacle is not listed; Add reads its flags on enabling.
    if (IsActiveAndEnabled())
        NavGrid::Instance().FlagsChanged(*this);
}

void NavObstacle::SetCarving(bool carving) {
    SetFlags(carving ? (flags_ | kCarving) : (flags_ & ~kCarving));
}

void NavObstacle::OnEnabled() {
    NavGrid::Instance().Add(*this);
}

void NavObstacle::OnDisabled() {
    NavGrid::Instance().Remove(*this);
}

}  // namespace engine
