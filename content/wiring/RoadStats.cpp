/*
 * Keeps running totals from two sources: handlers hung on cars, spaces and piles, and a comparison
 * of office and wash states made in each late frame. The handlers capture no counter but look up
 * the live instance when they fire, so objects can be wired before the counter exists, and events
 * without one are dropped.
 */
#include "content/wiring/RoadStats.h"

#include <algorithm>
#include <cstddef>

#include "corelib/pooling/PoolObject.h"
#include "game/item/ItemObject.h"

namespace content {

namespace {
constexpr std::size_t kOfficesReserved = 4;
}  // namespace

void RoadStats::Watch(game::CarController& car) {
    car.OnOrderReceivedEvent.Add([] { Count(&Counts::snacksDelivered); });
    auto* pooled = car.GetComponent<corelib::PoolObject>();
    // A car without a pool component still has its snacks counted.
    if (!pooled)
        return;
    pooled->OnSpawnEvent().Add([] { Count(&Counts::carsSpawned); });
    pooled->OnReturnEvent().Add([] { Count(&Counts::carsLeft); });
}

void RoadStats::WatchSpace(game::ClearableArea& space) {
    space.OnClearedEvent.Add([] { Count(&Counts::spacesCleared); });
}

void RoadStats::WatchGrid(game::ItemStackGrid& grid) {
    grid.OnItemReceivedEvent.Add([](const game::ItemObject& piece) {
        if (instance)
            instance->counts.moneyPaidByCars += piece.Count;
    });
}

void RoadStats::OnCreate() {
    instance = this;
    offices.reserve(kOfficesReserved);
}

void RoadStats::OnDestroyed() {
    // A newer counter may have taken the slot, and it must stay registered.
    if (instance == this)
        instance = nullptr;
}

void RoadStats::OnLateFrame() {
    CountTickets();
    CountWashes();
}

void RoadStats::CountTickets() {
    using State = game::CarBoxOffice::State;
    for (const game::CarBoxOffice* office : game::CarBoxOffice::CarBoxOffices()) {
        auto it = std::find_if(offices.begin(), offices.end(),
                               [office](const Office& entry) { return entry.office == office; });
        if (it == offices.end()) {
            // An office first met already Open counts at once, because its entry starts as
            // WaitCar.
            offices.push_back({office, State::WaitCar});
            it = offices.end() - 1;
        }
        const State state = office->CurrentState();
        // Only the step into Open counts: WaitCar, Open, Open adds one ticket.
        if (state == State::Open && it->lastState != State::Open)
            ++counts.ticketsSold;
        it->lastState = state;
    }
}

void RoadStats::CountWashes() {
    using Status = game::CarWashController::Status;
    const game::CarWashController* wash = game::CarWashController::Instance();
    const Status status = wash ? wash->CurrentStatus() : Status::None;
    if (lastWashStatus == Status::WaitWash && status != Status::WaitWash)
        ++counts.carsWashed;
    lastWashStatus = status;
}

}  // namespace content
