#pragma once
// Runs the avatar to a point the way a thumb on the stick would: the walkable grid's path
// search gives the corners of a way there, and each frame the stick is pushed towards the next
// corner (turned from the ground into the stick's screen axes under the camera's heading). The
// way is searched again when the goal moves and at a steady interval, so a car or a worker that
// stepped into it is walked round.
#include <array>
#include <optional>

#include "engine/math/Types.h"

namespace autopilot {

class Steering {
public:
    // Within this flat distance of the goal the avatar has arrived and the stick is let go.
    static constexpr float kArrival = 0.3f;
    // Game seconds between two path searches towards the same goal.
    static constexpr double kReplanInterval = 1.0;

    // Heads for `goal` from now on, by way of `via` when given (so the last stretch comes in
    // from a chosen side).
    void SetGoal(const engine::Vec3& goal, const std::optional<engine::Vec3>& via = {});
    // Lets the stick go and forgets the goal.
    void Stop();
    bool HasGoal() const { return hasGoal; }
    bool Arrived() const;
    // Pushes the stick for this frame (game time `now`).
    void Steer(double now);

    // The stick direction that runs along the ground direction `world` under the camera.
    static engine::Vec2 StickFor(const engine::Vec3& world);
    // Whether a path leads from `from` to within reach of `to` on the walkable grid.
    static bool Reachable(const engine::Vec3& from, const engine::Vec3& to, float reach);

private:
    void Plan(double now);
    static void Push(engine::Vec2 stick);

    static constexpr int kMaxCorners = 64;
    std::array<engine::Vec3, kMaxCorners> corners{};
    int cornerCount = 0;
    int next = 0;
    // Where the current path leads: the way point until it is passed, then the goal.
    const engine::Vec3& Leg() const { return via ? *via : goal; }

    engine::Vec3 goal{0.0f};
    std::optional<engine::Vec3> via;
    bool hasGoal = false;
    double plannedAt = -1.0e9;
};

}  // namespace autopilot
