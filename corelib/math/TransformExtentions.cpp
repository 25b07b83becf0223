/*
 * Distance and view-cone tests that read world positions and the source's forward direction, and
 * change neither node.
 */
#include "corelib/math/TransformExtentions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/scene/Node.h"

namespace corelib {

namespace {

// Below this product of lengths the direction is undefined; the angle then counts as 0.
constexpr double kDegenerateLength = 1e-15;

}  // namespace

bool TransformExtentions::CheckDistance(const engine::Node& source, const engine::Node& target,
                                        float distance) {
    return glm::distance(source.Position(), target.Position()) <= distance;
}

bool TransformExtentions::CheckAngle(const engine::Node& source, const engine::Node& target,
                                     float angle) {
    engine::Vec3 toTarget = target.Position() - source.Position();
    toTarget.y = 0.0f;
    const engine::Vec3 forward = source.Forward();
    const double lengths = static_cast<double>(glm::length(forward)) * glm::length(toTarget);
    double degrees = 0.0;
    if (lengths >= kDegenerateLength) {
        const double cosine = static_cast<double>(glm::dot(forward, toTarget)) / lengths;
        // Rounding can push the cosine just past 1, where acos gives NaN and the test would fail
        // for a target dead ahead; the clamp prevents that.
        degrees = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / std::numbers::pi;
    }
    // The cone is split evenly about forward: an angle of 90 accepts up to 45 degrees to either
    // side, the limit included.
    return degrees <= static_cast<double>(angle) * 0.5;
}

}  // namespace corelib
