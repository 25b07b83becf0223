#pragma once
// Geometric tests between two scene nodes, in world space.
namespace engine {
class Node;
}

namespace corelib {

class TransformExtentions {
public:
    // True when the world positions are at most `distance` apart.
    static bool CheckDistance(const engine::Node& source, const engine::Node& target,
                              float distance);
    // True when the target lies within a view cone of `angle` degrees (full width) around the
    // source's forward direction, measured against the direction to the target with its height
    // removed. A target straight above, below or at the source counts as angle 0.
    static bool CheckAngle(const engine::Node& source, const engine::Node& target, float angle);
};

}  // namespace corelib
