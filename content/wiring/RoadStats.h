#pragma once
// Counts what happens on the customer road, for the run summary and the tests, by watching
// the game's objects without changing what they do: cars taken from and given back to their
// pool (spawned, left) and taking in their snack, box offices entering their Open state (a
// ticket sold), washes ending, spaces whose litter is cleared (by anyone), and the money
// piles that cars pay onto. Cars, spaces and piles tell it through their events; the offices
// and the wash are looked at after every frame.
//
// Money paid by cars is the sum of the units of every piece flying onto a watched pile, counted
// as the flight starts (when the pile's record takes them in).
//
// One live instance (Instance); the polling runs after every frame's own work.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "game/car/CarController.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/ClearableArea.h"
#include "game/item/ItemStackGrid.h"
#include "game/store/CarWashController.h"

namespace content {

class RoadStats : public engine::Component {
public:
    struct Counts {
        std::int64_t carsSpawned = 0;
        std::int64_t ticketsSold = 0;
        std::int64_t snacksDelivered = 0;
        std::int64_t carsWashed = 0;
        std::int64_t carsLeft = 0;
        std::int64_t spacesCleared = 0;
        std::int64_t moneyPaidByCars = 0;
    };

    // The live counter, or null when the scene has none.
    static RoadStats* Instance() { return instance; }
    // Lets the live counter (whenever there is one) see `car` taken, given back and served;
    // called once per car copy, when its template builds it.
    static void Watch(game::CarController& car);
    // Lets the live counter see `space` swept clean; called once per space as it is built.
    static void WatchSpace(game::ClearableArea& space);

    // A pile cars pay onto: what flies onto it counts as money paid, for the live counter.
    static void WatchGrid(game::ItemStackGrid& grid);

    const Counts& Totals() const { return counts; }

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    struct Office {
        const game::CarBoxOffice* office;
        game::CarBoxOffice::State lastState;
    };

    void CountTickets();
    void CountWashes();

    static inline RoadStats* instance = nullptr;
    // Raises the count that `field` picks on the live counter, when there is one.
    static void Count(std::int64_t Counts::*field) {
        if (instance)
            ++(instance->counts.*field);
    }

    Counts counts;
    std::vector<Office> offices;
    game::CarWashController::Status lastWashStatus = game::CarWashController::Status::None;
};

}  // namespace content
