#pragma once
// Counts what happens on the customer road, for the run summary and the tests, by watching
// the game's objects without changing what they do: cars taken from and given back to their
// pool (spawned, left), box offices entering their Open state (a ticket sold), cars whose
// snack has arrived, washes ending, and the money piles that cars pay onto.
//
// Money paid by cars is the sum of every rise of a watched pile's record (a flight counts
// from its start, as the pile reserves it). Only the avatar and workers take money off those
// piles, and a take shrinks the record, so a rise and a take of the same pile in the same
// frame partly hide each other; over a run the two rarely meet.
//
// One live instance (Instance); the polling runs after every frame's own work.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/car/CarController.h"
#include "game/cinema/CarBoxOffice.h"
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
        std::int64_t moneyPaidByCars = 0;
    };

    // The live counter, or null when the scene has none.
    static RoadStats* Instance() { return instance; }
    // Lets the live counter (whenever there is one) see `car` taken and given back; called
    // once per car copy, when its template builds it.
    static void Watch(game::CarController& car);

    // A pile cars pay onto; its record's rises count as money paid from now on.
    void WatchGrid(game::ItemStackGrid& grid);

    const Counts& Totals() const { return counts; }

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    struct Car {
        game::CarController* car;
        bool snackCounted;
    };
    struct Grid {
        engine::Handle<game::ItemStackGrid> grid;
        // Unknown (-1) until the first poll: the pile binds its saved record when it is
        // created, and what it held then was not paid in this run.
        std::int64_t lastCount;
    };
    struct Office {
        const game::CarBoxOffice* office;
        game::CarBoxOffice::State lastState;
    };

    void OnCarSpawned(game::CarController& car);
    void OnCarReturned(game::CarController& car);
    void CountTickets();
    void CountSnacks();
    void CountWashes();
    void CountMoney();

    static inline RoadStats* instance = nullptr;

    Counts counts;
    std::vector<Car> activeCars;
    std::vector<Grid> grids;
    std::vector<Office> offices;
    game::CarWashController::Status lastWashStatus = game::CarWashController::Status::None;
};

}  // namespace content
