#include "game/state_machine/SimpleAgent.h"

#include <cstddef>
#include <span>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/math/Math.h"
#include "engine/math/SameBits.h"
#include "engine/nav/NavGrid.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace game {

namespace {

float SqrDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d);
}

float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

// A corner counts as reached when the agent stands on it: the landing step puts it there
// exactly, but writing a world position under a transformed parent and reading it back may
// be off by a rounding error, which must not hold the agent on the corner.
constexpr float kOnCornerDistance = 1e-4f;

}  // namespace

void SimpleAgent::SetDestination(const engine::Vec3& newDestination) {
    // A fresh agent holds no destination yet, not the origin.
    if (hasDestination && SqrDistance(newDestination, destination) < kSamePointSqrDistance)
        return;
    hasDestination = true;
    destination = newDestination;
    isArrived = false;
    delay.Stop();  // plan at once
    if (isMove)
        return;
    OnBeginMove();
    OnBeginMoveEvent.Invoke();
    isMove = true;
    SetFrameRest(false);
}

void SimpleAgent::Stop() {
    if (!isMove)
        return;
    isMove = false;
    SetFrameRest(true);
    OnEndMove();
    OnEndMoveEvent.Invoke();
}

void SimpleAgent::OnFrame() {
    if (!isMove || IsHeld())
        return;
    if (!delay.IsStart())
        Replan();
    else if (delay.IsTimeOut(kReplanInterval))
        Review();
    if (!path.Empty())
        Steer();
    OnMove();
}

void SimpleAgent::Replan() {
    engine::NavGrid& grid = engine::NavGrid::Instance();
    const engine::Vec3 position = GetNode().Position();
    engine::Vec3 start;
    if (!grid.SamplePosition(position, kSampleDistance, start).Succeeded())
        start = position;
    engine::Vec3 snapped;
    if (grid.SamplePosition(destination, kSampleDistance, snapped).Succeeded())
        targetPos = snapped;
    path.Clear();
    // A partial plan (target walled off) still succeeds: it leads as near as the grid allows.
    if (grid.FindPath(start, targetPos, path).Succeeded()) {
        currentIndex = path.Count() > 1 ? 1 : 0;
    } else {
        path.Clear();
    }
    delay.Start();
}

void SimpleAgent::Review() {
    if (PlanHolds())
        delay.Start();
    else
        Replan();
}

bool SimpleAgent::PlanHolds() {
    const engine::NavStatus status = path.Status();
    if (path.Empty() || !status.Succeeded() || status.Has(engine::NavStatus::kPartial))
        return false;
    engine::NavGrid& grid = engine::NavGrid::Instance();
    // A destination whose cell was carved (or freed) since snaps elsewhere.
    engine::Vec3 snapped;
    if (grid.SamplePosition(destination, kSampleDistance, snapped).Succeeded() &&
        SqrDistance(snapped, targetPos) >= kSamePointSqrDistance)
        return false;
    const std::span<const engine::Vec3> rest = path.Corners().subspan(
        static_cast<std::size_t>(currentIndex));
    return grid.IsWayClear(GetNode().Position(), rest);
}

void SimpleAgent::Steer() {
    engine::Node& node = GetNode();
    const engine::Vec3 p0 = node.Position();
    const engine::Vec3& corner = path.Corner(currentIndex);
    currentDestination = engine::Vec3(corner.x, 0.0f, corner.z);

    const float dt = engine::Time::DeltaTime();
    const engine::Vec3 moved = engine::Math::MoveTowards(p0, currentDestination, MoveSpeed * dt);
    const engine::Vec3 direction(corner.x - p0.x, 0.0f, corner.z - p0.z);
    if (glm::dot(direction, direction) >= kSamePointSqrDistance) {
        node.SetPositionAndRotation(moved, engine::Math::Slerp(node.Rotation(),
                                                               LookAlong(glm::normalize(direction)),
                                                               RotateSpeed * dt));
    } else {
        node.SetPosition(moved);
    }

    if (currentIndex < path.Count() - 1) {
        const engine::Vec3 ground(p0.x, 0.0f, p0.z);
        if (glm::length(ground - currentDestination) <= kOnCornerDistance)
            ++currentIndex;
    } else if (GroundDistance(p0, targetPos) <= kArrivalDistance) {
        Arrive();
    }
}

const engine::Quat& SimpleAgent::LookAlong(const engine::Vec3& heading) {
    // Along a straight leg parallel to the site's axes the heading repeats exactly frame after
    // frame, and so does the rotation made from it; along a slanted leg the position's rounding
    // often swaps it between two neighbouring values, so the one before is kept as well.
    if (heading == lookHeading)
        return look;
    std::swap(lookHeading, previousHeading);
    std::swap(look, previousLook);
    if (!engine::SameBits(heading, lookHeading)) {
        lookHeading = heading;
        look = engine::Math::LookRotation(heading);
    }
    return look;
}

void SimpleAgent::Arrive() {
    isArrived = true;
    path.Clear();
    Stop();
}

}  // namespace game
