#pragma once
// One parking space of a cinema area. It holds one car at a time, keeps the money cars pay
// here on its own grid, and is dirty after a car has left until its litter is cleared.
//
// Life of a space: not built -> free -> reserved (a box office is selling a ticket for it)
// -> occupied (the car drives in, parks, watches) -> dirty (car gone, litter lying) -> free
// again when cleared. IsAvailable is true only when free apart from the reservation, which the
// cinema area tests separately.
//
// The space does not own its car: the car sets itself here when its visit starts and clears
// itself when it leaves, so Car never outlives the visit. The car reaches the space only as
// an ICarArea.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/car/ICarArea.h"

namespace engine {
class Node;
}

namespace game {

class CarController;
class ClearableArea;
class ItemStackGrid;
class UnlockableObject;

class CarArea : public engine::Component, public ICarArea {
public:
    // Scene data.
    game::UnlockableObject* UnlockableObject = nullptr;  // builds this space
    game::ClearableArea* ClearableArea = nullptr;        // the litter of this space
    game::ItemStackGrid* ItemStackGrid = nullptr;        // receives snack payments and tips
    engine::Node* OrderPoint = nullptr;                  // where a waiter serves the car
    engine::Event<> OnCarArrivedEvent;                   // a car has parked

    // Built, no car on it and not dirty. A space without an unlockable object is never built.
    bool IsAvailable() const;

    // A box office has reserved the space for the car at its head.
    bool IsRezerve() const { return isRezerve; }
    void SetIsRezerve(bool value) override { isRezerve = value; }
    // The car of the current visit, from its start to the end of its film; null otherwise.
    CarController* Car() const { return car; }
    void SetCar(CarController* value) override { car = value; }

    // ICarArea: the space's own node, its money grid, and its litter made dirty.
    engine::Node& ParkingTransform() override { return GetNode(); }
    game::ItemStackGrid* PaymentGrid() const override { return ItemStackGrid; }
    void SetDirty() override;

    // The car has parked: raises OnCarArrivedEvent.
    void SetCarArrived() override;

private:
    bool isRezerve = false;
    CarController* car = nullptr;
};

}  // namespace game
