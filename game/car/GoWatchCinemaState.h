#pragma once
// A car's visit of a cinema area, from the ticket sale to the area's leave point: in through
// the entry, along the aisle behind the row to line up with its parking space and straight into
// it (turning into it with the carving on), the film (with a snack order, sometimes, when the
// area has a built store), then straight out of the space ahead, dirty behind it, with a tip
// onto its money grid, along the lane ahead of the row to the leave point, and on to the car
// wash's line when there is room there, else to the exit. Cars drive in and out by separate
// ways, so that one leaving never meets one arriving head on, and they never cut across the
// cars parked beside their space.
//
// The watching time is fixed (kOrderWatchDuration with an order, kWatchDuration without); it
// does not follow the area's MovieDuration. Random draws, in this order per visit: the order
// chance (only when a store is available), then the tip's amount and its piece count.
#include <cstdint>

#include "corelib/state_machine/State.h"
#include "corelib/time/Delay.h"
#include "engine/math/Types.h"
#include "game/car/CarPayment.h"

namespace corelib {
class StateMachine;
}

namespace game {

class CarAgent;
class CarController;
class ICarArea;
class ICinemaArea;
class SimpleAgent;

class GoWatchCinemaState : public corelib::State {
public:
    enum class Status : std::int32_t {
        None = 0,         // not under way
        GoCarArea = 1,    // driving from the entry to the space, then turning into it
        GoExit = 2,       // only as the next status: leave once the leave point is reached
        WatchCinema = 3,  // parked, watching
        GoEnterPoint = 4  // driving to the area's entry point, or on the way out to its leave point
    };

    // A draw from [0, kChanceDraws) at or below this places an order (61 in 100).
    static constexpr int kOrderThreshold = 60;
    static constexpr int kChanceDraws = 100;
    // Game seconds a parked car watches with and without an order; an order lasts as long.
    static constexpr float kOrderWatchDuration = 8.0f;
    static constexpr float kWatchDuration = 3.0f;
    // Most pieces of a tip are drawn from [1, kMaxTipPieces]; the avatar may pick them up
    // while they fly.
    static constexpr int kMaxTipPieces = 2;
    static constexpr CarPayment::Look kTipLook{.collectible = true, .sendVibration = false};
    // How far behind its parking place a car lines up before it drives into the space, and how
    // far ahead of it a leaving car drives straight out before it turns for the leave point:
    // far enough that the car is straight before it passes, or once it has passed, the cars
    // parked beside it.
    static constexpr float kLineUpDistance = 6.5f;
    static constexpr float kPullOutDistance = 6.5f;
    // A car whose film is over waits in its space until no other car stands or is headed within
    // kPullOutClearance of a point kClearanceShift on from its pull-out point, against the way
    // to the leave point (where the lane's traffic comes from), so that it never drives out
    // into a car coming along the lane or pulling out beside it.
    static constexpr float kPullOutClearance = 5.5f;
    static constexpr float kClearanceShift = 2.0f;

    // Starts the visit of `carArea`, a space of `cinemaArea` reserved for this car: the space
    // passes from reserved to occupied by the car, and the car heads for the area's entry.
    void GoCarArea(ICinemaArea& cinemaArea, ICarArea& carArea);
    // Opens a snack order with a bubble counting `duration` seconds down.
    void SetOrder(float duration);
    // Watches for `duration` game seconds from now.
    void WatchCinema(float duration);
    bool IsWatchingCinema() const { return currentStatus == Status::WatchCinema; }
    Status CurrentStatus() const { return currentStatus; }

    void OnUpdate(corelib::StateMachine& machine, std::int32_t layer) override;
    void OnCreate() override;

private:
    // Drives to `via`, then on to `target`, as `status` with `next` to follow.
    void Drive(const engine::Vec3& via, const engine::Vec3& target, Status status, Status next);
    // True once the car stands at the target of the drive.
    bool Arrived();
    void HeadForEntry();
    // Waits for the lane ahead to clear, then drives out of the space to the leave point.
    void HeadForLeave();
    void PullOut();
    void ArriveAtEntry();
    // Turns into the space; once parked, raises its arrival and decides the order.
    void ParkInSpace();
    void PlaceOrderOrNot();
    // The film is over: out of the space, which is left dirty, and the tip is paid.
    void EndWatching();
    void PayTip();
    // At the entry on the way out: the car wash's line if it is built and has room, else the
    // exit.
    void Leave();

    SimpleAgent* agent = nullptr;
    // The car's mover as a car among cars; null for an agent that is no CarAgent.
    CarAgent* carAgent = nullptr;
    corelib::StateMachine* stateMachine = nullptr;
    CarController* car = nullptr;
    ICinemaArea* cinemaArea = nullptr;
    Status currentStatus = Status::None;
    Status nextStatus = Status::None;
    corelib::Delay delay;
    float watchDuration = 0.0f;
    engine::Vec3 target{0.0f};
    bool viaPending = false;
    bool waitingToPullOut = false;
};

}  // namespace game
