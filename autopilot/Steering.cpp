/*
 * Holds a goal and the corners of a path to it, and turns them into a joystick direction on each
 * Steer call. SetGoal only stores the goal and marks the path stale; Steer then has Plan search
 * again, moves past corners already reached and sends the direction through StickFor to Push.
 * Without a usable path it heads straight for the current leg.
 */
#include "autopilot/Steering.h"

#include <glm/geometric.hpp>

#include "autopilot/SiteView.h"
#include "engine/nav/NavGrid.h"
#include "game/character/CharacterController.h"
#include "game/world/GameController.h"
#include "uikit/joystick/Joystick.h"

namespace autopilot {

namespace {

// How far from a blocked point the nearest walkable one is looked for.
constexpr float kSampleDistance = 3.0f;
// A corner closer than this is passed.
constexpr float kCornerReach = 0.2f;

engine::Vec2 Flat(const engine::Vec3& v) {
    return {v.x, v.z};
}

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(Flat(a) - Flat(b));
}

}  // namespace

// A goal within 0.2 of the current one is ignored along with its via, so repeating a goal neither
// restarts the search nor brings back a way point already passed.
void Steering::SetGoal(const engine::Vec3& newGoal, const std::optional<engine::Vec3>& newVia) {
    if (hasGoal && FlatDistance(goal, newGoal) < kCornerReach)
        return;
    goal = newGoal;
    via = newVia;
    hasGoal = true;
    cornerCount = 0;
    // A time this far back makes the interval check in Steer pass on its next call.
    plannedAt = -1.0e9;
}

void Steering::Stop() {
    hasGoal = false;
    cornerCount = 0;
    Push(engine::Vec2(0.0f));
}

bool Steering::Arrived() const {
    return hasGoal && FlatDistance(SiteView::AvatarPosition(), goal) <= kArrival;
}

void Steering::Steer(double now) {
    if (!hasGoal || Arrived()) {
        Push(engine::Vec2(0.0f));
        return;
    }
    const engine::Vec3 at = SiteView::AvatarPosition();
    // The old path ends at the way point, so a new one to the goal is needed at once.
    if (via && FlatDistance(at, *via) <= kArrival) {
        via.reset();
        plannedAt = -1.0e9;
    }
    if (now - plannedAt >= kReplanInterval)
        Plan(now);
    while (next < cornerCount - 1 && FlatDistance(at, corners[next]) < kCornerReach) ++next;
    const engine::Vec3 aim = next < cornerCount ? corners[next] : Leg();
    const engine::Vec3 way = aim - at;
    Push(StickFor(engine::Vec3(way.x, 0.0f, way.z)));
}

void Steering::Plan(double now) {
    // Set before the search, so a failed search also waits out the interval instead of running
    // every frame.
    plannedAt = now;
    engine::NavGrid& grid = engine::NavGrid::Instance();
    engine::Vec3 start{0.0f};
    engine::Vec3 end{0.0f};
    cornerCount = 0;
    next = 0;
    if (!grid.SamplePosition(SiteView::AvatarPosition(), kSampleDistance, start).Succeeded() ||
        !grid.SamplePosition(Leg(), kSampleDistance, end).Succeeded())
        return;
    if (!grid.FindPath(start, end, corners.data(), kMaxCorners, cornerCount).Succeeded())
        cornerCount = 0;
    // The first corner is where the avatar stands.
    next = cornerCount > 1 ? 1 : 0;
}

engine::Vec2 Steering::StickFor(const engine::Vec3& world) {
    const game::CharacterController* avatar = game::CharacterController::Instance();
    // Normalizing a zero vector would divide by zero.
    if (!avatar || glm::length(Flat(world)) < 1e-6f)
        return engine::Vec2(0.0f);
    // The camera turns the stick's axes rigidly onto the ground: project onto their images.
    const engine::Vec3 right = avatar->WorldDirection({1.0f, 0.0f});
    const engine::Vec3 up = avatar->WorldDirection({0.0f, 1.0f});
    // If stick right maps to (0, 0, 1) and stick up to (-1, 0, 0), a world direction of (0, 0, 2)
    // gives (2, 0), normalized to a full push right.
    const engine::Vec2 stick{glm::dot(world, right), glm::dot(world, up)};
    return glm::normalize(stick);
}

bool Steering::Reachable(const engine::Vec3& from, const engine::Vec3& to, float reach) {
    engine::NavGrid& grid = engine::NavGrid::Instance();
    engine::Vec3 start{0.0f};
    engine::Vec3 end{0.0f};
    if (!grid.SamplePosition(from, kSampleDistance, start).Succeeded() ||
        !grid.SamplePosition(to, reach, end).Succeeded())
        return false;
    std::array<engine::Vec3, kMaxCorners> way{};
    int count = 0;
    const engine::NavStatus status = grid.FindPath(start, end, way.data(), kMaxCorners, count);
    // A partial path stops short of the target, so it does not count here; Plan makes no such
    // check.
    return status.Succeeded() && !status.Has(engine::NavStatus::kPartial);
}

void Steering::Push(engine::Vec2 stick) {
    const game::GameController* game = game::GameController::Instance();
    if (game && game->MovementJoystick)
        game->MovementJoystick->SetExternalDirection(stick);
}

}  // namespace autopilot
