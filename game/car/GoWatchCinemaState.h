#pragma once
// A car's visit of a cinema area, from the ticket sale to the cinema's entry on the way out:
// in through the entry, into the parking space (turning into it with the carving on), the
// film (with a snack order, sometimes, when the area has a built store), then out of the
// space, dirty behind it, with a tip onto its money grid, back to the entry, and on to the car
// wash's line when there is room there, else to the exit.
//
// The watching time is fixed (kOrderWatchDuration with an order, kWatchDuration without); it
// does not follow the area's MovieDuration. Random draws, in this order per visit: the order
// chance (only when a store is available), then the tip's amount and its piece count.
#include <cstdint>

#include "corelib/state_machine/State.h"
#include "corelib/time/Delay.h"
#include "game/car/CarPayment.h"

namespace corelib {
class StateMachine;
}

namespace game {

class CarController;
class ICarArea;
class ICinemaArea;
class SimpleAgent;

class GoWatchCinemaState : public corelib::State {
public:
    enum class Status : std::int32_t {
        None = 0,         // not under way
        GoCarArea = 1,    // driving from the entry to the space, then turning into it
        GoExit = 2,       // only as the next status: leave once the entry is reached
        WatchCinema = 3,  // parked, watching
        GoEnterPoint = 4  // driving to the area's entry point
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
    void HeadForEntry(Status next);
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
    corelib::StateMachine* stateMachine = nullptr;
    CarController* car = nullptr;
    ICinemaArea* cinemaArea = nullptr;
    Status currentStatus = Status::None;
    Status nextStatus = Status::None;
    corelib::Delay delay;
    float watchDuration = 0.0f;
};

}  // namespace game
