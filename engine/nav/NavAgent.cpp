/*
 * Steers a node by asking the shared grid where an offset from its current position ends.
 */
#include "engine/nav/NavAgent.h"

#include "engine/nav/NavGrid.h"
#include "engine/scene/Node.h"

namespace engine {

NavStatus NavAgent::Move(const Vec3& offset) {
    Node& node = GetNode();
    Vec3 moved;
    const NavStatus status = NavGrid::Instance().MoveAlongSurface(node.Position(), offset, moved);
    // moved is declared without a value, so only success may write it back.
    if (status.Succeeded())
        node.SetPosition(moved);
    return status;
}

}  // namespace engine
