#include "content/wiring/RoadStats.h"

#include <algorithm>
#include <cstddef>

#include "corelib/pooling/PoolObject.h"
#include "game/item/ItemObject.h"

namespace content {

namespace {
// Cars on the road at once, beyond which the list grows (once).
constexpr std::size_t kCarsReserved = 64;
constexpr std::size_t kOfficesReserved = 4;
// Parking spaces of the whole site.
constexpr std::size_t kLitterReserved = 32;
}  // namespace

void RoadStats::Watch(game::CarController& car) {
    auto* pooled = car.GetComponent<corelib::PoolObject>();
    if (!pooled)
        return;
    game::CarController* watched = &car;
    pooled->OnSpawnEvent().Add([watched] {
        if (instance)
            instance->OnCarSpawned(*watched);
    });
    pooled->OnReturnEvent().Add([watched] {
        if (instance)
            instance->OnCarReturned(*watched);
    });
}

void RoadStats::WatchGrid(game::ItemStackGrid& grid) {
    grid.OnItemReceivedEvent.Add([](const game::ItemObject& piece) {
        if (instance)
            instance->counts.moneyPaidByCars += piece.Count;
    });
}

void RoadStats::OnCreate() {
    instance = this;
    activeCars.reserve(kCarsReserved);
    offices.reserve(kOfficesReserved);
    litter.reserve(kLitterReserved);
}

void RoadStats::OnDestroyed() {
    if (instance == this)
        instance = nullptr;
}

void RoadStats::OnCarSpawned(game::CarController& car) {
    ++counts.carsSpawned;
    activeCars.push_back({&car, false});
}

void RoadStats::OnCarReturned(game::CarController& car) {
    ++counts.carsLeft;
    auto it = std::find_if(activeCars.begin(), activeCars.end(),
                           [&car](const Car& entry) { return entry.car == &car; });
    if (it == activeCars.end())
        return;
    *it = activeCars.back();
    activeCars.pop_back();
}

void RoadStats::OnLateFrame() {
    CountTickets();
    CountSnacks();
    CountWashes();
    CountClearedSpaces();
}

void RoadStats::CountTickets() {
    using State = game::CarBoxOffice::State;
    for (const game::CarBoxOffice* office : game::CarBoxOffice::CarBoxOffices()) {
        auto it = std::find_if(offices.begin(), offices.end(),
                               [office](const Office& entry) { return entry.office == office; });
        if (it == offices.end()) {
            offices.push_back({office, State::WaitCar});
            it = offices.end() - 1;
        }
        const State state = office->CurrentState();
        if (state == State::Open && it->lastState != State::Open)
            ++counts.ticketsSold;
        it->lastState = state;
    }
}

void RoadStats::CountSnacks() {
    for (Car& entry : activeCars) {
        if (!entry.snackCounted && entry.car->OrderItemObject()) {
            entry.snackCounted = true;
            ++counts.snacksDelivered;
        }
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

// A space counts when it turns from dirty to clean; one first seen is taken as it stands.
void RoadStats::CountClearedSpaces() {
    const auto& areas = game::ClearableArea::ClearableAreas();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const game::ClearableArea* area = areas[i];
        // Entries are added in the areas' own order, so an area's entry is nearly always at
        // its index: looking there first spares a search per area and frame.
        auto it = i < litter.size() && litter[i].area == area
                      ? litter.begin() + static_cast<std::ptrdiff_t>(i)
                      : std::find_if(litter.begin(), litter.end(),
                                     [area](const Litter& entry) { return entry.area == area; });
        if (it == litter.end()) {
            litter.push_back({area, area->IsDirty()});
            it = litter.end() - 1;
        }
        if (it->wasDirty && !area->IsDirty())
            ++counts.spacesCleared;
        it->wasDirty = area->IsDirty();
    }
}

}  // namespace content
