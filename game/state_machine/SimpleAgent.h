#pragma once
// Moves its object along a path on the site's navigation grid at a fixed speed, turning
// smoothly toward the next corner, and reports the start and the end of each move. Cars and
// workers walk with it (workers through a derived agent that drives their move state).
//
// Moves happen on the plane at height 0. The path is planned at once after a new destination,
// from the nearest walkable points (within 5 units) of the agent and of the destination; every
// 0.5 s of game time while moving the plan is looked at again and planned anew only when it no
// longer holds: it fell short of the destination, the destination now snaps elsewhere, or a
// cell on the way from the agent through its remaining corners is blocked (a carver came, the
// agent was pushed off its line). A search costs far more than that look, and most looks find
// the plan good. Between plans the agent steers along the stored corners. An agent that lands exactly on a corner takes the next one in the following
// frame; it arrives in the first frame that starts within 0.1 (on the ground) of its snapped
// destination. A destination with no walkable point near keeps the last snapped one; a plan
// that fails leaves the agent moving on the spot until a later plan succeeds.
//
// Nothing here allocates per frame: the path's corner buffer is sized once.
#include <cstdint>

#include "corelib/time/Delay.h"
#include "engine/event/Event.h"
#include "engine/math/Types.h"
#include "engine/nav/NavPath.h"
#include "engine/scene/Component.h"

namespace game {

class SimpleAgent : public engine::Component {
public:
    // Game seconds between two plans of a move.
    static constexpr float kReplanInterval = 0.5f;
    // How far from the grid the agent and its destination may be and still be snapped onto it.
    static constexpr float kSampleDistance = 5.0f;
    // Ground distance to the snapped destination that counts as arrived.
    static constexpr float kArrivalDistance = 0.1f;
    // Squared distance below which two points count as the same (a repeated destination, a
    // direction too short to turn along).
    static constexpr float kSamePointSqrDistance = 9.9999994e-11f;
    static constexpr int kPathCapacity = 64;

    // Idle agents (most of the parked and pooled cars) rest: only a move has frame work.
    SimpleAgent() { SetFrameRest(true); }

    // Scene data.
    float MoveSpeed = 5.0f;    // units per second
    float RotateSpeed = 5.0f;  // turning interpolation factor per second
    engine::Event<> OnBeginMoveEvent;
    engine::Event<> OnEndMoveEvent;

    bool IsArrived() const { return isArrived; }
    bool IsMove() const { return isMove; }
    // The destination last accepted.
    const engine::Vec3& Destination() const { return destination; }
    // The corner being steered to, at height 0.
    const engine::Vec3& CurrentDestination() const { return currentDestination; }

    // Accepts a new destination and starts a move if none is in progress (begin
    // notifications); a move in progress turns toward it without a new begin. A destination
    // equal to the one held is ignored, also when the agent has arrived there already; a new
    // agent holds the origin.
    virtual void SetDestination(const engine::Vec3& newDestination);
    // Ends the move in progress without arriving (end notifications; IsArrived stays false).
    // Does nothing while idle.
    void Stop();
    // True while something outside keeps the agent from going on: it then stands where it is,
    // its move still under way, and drives on once it may go.
    virtual bool IsHeld() { return false; }

    void OnFrame() override;

protected:
    // For derived agents: a move starts / ends (by arrival or Stop) / once per moving frame.
    virtual void OnBeginMove() {}
    virtual void OnEndMove() {}
    virtual void OnMove() {}

    const engine::NavPath& Path() const { return path; }
    std::int32_t CurrentIndex() const { return currentIndex; }

private:
    void Replan();
    // Keeps the plan when it holds, else plans anew.
    void Review();
    bool PlanHolds();
    void Steer();
    // The rotation that faces along the unit `heading`.
    const engine::Quat& LookAlong(const engine::Vec3& heading);
    void Arrive();

    bool isArrived = false;
    bool isMove = false;
    engine::Vec3 destination{0.0f};
    bool hasDestination = false;
    engine::Vec3 currentDestination{0.0f};
    corelib::Delay delay;
    engine::NavPath path{kPathCapacity};
    std::int32_t currentIndex = 0;
    engine::Vec3 targetPos{0.0f};
    // The last heading turned along and its rotation, and the different one before (none yet:
    // no unit vector is zero).
    engine::Vec3 lookHeading{0.0f};
    engine::Quat look = engine::kIdentityRotation;
    engine::Vec3 previousHeading{0.0f};
    engine::Quat previousLook = engine::kIdentityRotation;
};

}  // namespace game
