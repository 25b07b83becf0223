/*
 * Keeps the area registered with the shared grid only while it is enabled.
 */
#include "engine/nav/NavWalkableArea.h"

#include "engine/nav/NavGrid.h"

namespace engine {

void NavWalkableArea::OnEnabled() {
    NavGrid::Instance().Add(*this);
}

void NavWalkableArea::OnDisabled() {
    NavGrid::Instance().Remove(*this);
}

}  // namespace engine
