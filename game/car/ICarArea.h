#pragma once
// A parking space as a car sees it during its visit: where it parks, the pile its snack
// payment and tip go onto, and the space's life that the car moves on (reserved -> occupied
// when the visit starts, arrived once parked, free and dirty when the film is over). The
// spaces of the cinema areas implement it; the car holds its space only through it.
namespace engine {
class Node;
}

namespace game {

class CarController;
class ItemStackGrid;

class ICarArea {
public:
    // The car drives to this node's position and turns to its rotation.
    virtual engine::Node& ParkingTransform() = 0;
    // Where the car's snack payment and tip go; null for a space without a money pile.
    virtual game::ItemStackGrid* PaymentGrid() const = 0;
    // The car of the current visit: set when the visit starts, cleared when the film ends.
    virtual void SetCar(CarController* car) = 0;
    // The box office's reservation; the car ends it when its visit starts.
    virtual void SetIsRezerve(bool value) = 0;
    // The car has parked.
    virtual void SetCarArrived() = 0;
    // The car has left the space: litter is left behind until someone clears it.
    virtual void SetDirty() = 0;

protected:
    ~ICarArea() = default;
};

}  // namespace game
