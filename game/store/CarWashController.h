#pragma once
// The car wash of the site (one per site, reached through Instance). The avatar hands it wash
// supplies (InItem) up to the capacity of its built variant; the count is saved under Key.
// Cars that have seen their film queue in its line (carQueue); it takes the head car once
// that car stands at the head and at least one unit of supplies is stored, drives it into the
// wash, runs the variant's brush, and when the brush is done uses up one unit, sends the car
// to the exit and lets it pay kWashPrice onto ItemGrid. Without supplies the line just waits.
//
// Cars find the line through ICarWashLine, which offers its free places while the car wash is
// built.
//
// Status: None (not built) -> WaitCarQueue (first variant) -> WaitCarMachine (head car
// taken, driving in) -> WaitWash (brush running) -> WaitCarQueue (brush done, or the variant
// changed: an upgrade ends the running wash at once with its full effect).
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/car/CarController.h"
#include "game/car/CarPayment.h"
#include "game/car/ICarWashLine.h"
#include "game/item/IItemReceiver.h"
#include "game/item/IRequiredItemPoint.h"
#include "game/store/VenueStock.h"
#include "game/unlock/UnlockableObject.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class CarWashVariant;
class IntData;
class ItemDisplay;
class ItemSourcePoint;
class ItemStackGrid;
class ItemType;
class ObjectQueue;
class ObjectQueuePoint;
class StopPoint;
class UnlockableObjectVariant;

class CarWashController : public engine::Component,
                          public IItemReceiver,
                          public IRequiredItemPoint,
                          public ICarWashLine {
public:
    enum class Status {
        None = 0,            // not built yet
        WaitCarQueue = 1,    // waiting for an arrived head car and at least one unit
        WaitCarMachine = 2,  // the car drives into the wash
        WaitWash = 3,        // the brush is working
    };

    // Money a washed car pays, in at most this many pieces, and their look.
    static constexpr std::int32_t kWashPrice = 10;
    static constexpr std::int32_t kWashPricePieces = 3;
    static constexpr CarPayment::Look kWashLook{.sendVibration = false};

    // The live car wash (a later one replaces an earlier one); null when there is none.
    static CarWashController* Instance() { return instance; }

    // Scene data.
    std::string Key;
    const ItemType* InItem = nullptr;
    // The car-wash line.
    ObjectQueue* carQueue = nullptr;
    // The money grid that washed cars pay onto.
    game::ItemStackGrid* ItemGrid = nullptr;
    // Where supplies fly to (the car wash's own node if unset).
    engine::Node* ItemTransferPoint = nullptr;
    engine::Image* EmptyImage = nullptr;
    ItemDisplay* CapacityDisplay = nullptr;
    // Where supplies are picked up, and where the avatar hands them over; for the guidance of
    // the supply mission.
    game::ItemSourcePoint* itemSourcePoint = nullptr;
    game::StopPoint* inStopPoint = nullptr;

    // The car-wash line, for cars that have seen their film.
    ObjectQueue* CarQueue() const { return carQueue; }
    // Built: its unlockable object (on the same object) is unlocked.
    bool IsAvailable() const;
    // ICarWashLine: a free place of the line while built.
    ObjectQueuePoint* AvailableLinePlace() override;
    Status CurrentStatus() const { return currentStatus; }
    // The car being driven in or washed; null otherwise.
    CarController* CurrentCar() const { return currentCar.Get(); }
    CarWashVariant* CurrentVariant() const { return currentVariant; }

    // Wired to the unlockable object's changed-variant event: binds the saved count on the
    // first change, ends a running wash at once (with its full effect), starts serving the line
    // when first built, and takes the new variant's capacity and brush. A variant object
    // without a CarWashVariant is ignored with one warning line.
    void OnChangdVariant(UnlockableObjectVariant& variant);
    // The empty image and the count over the capacity.
    void UpdateUI();

    // IRequiredItemPoint: the supply station, as the supply mission sees it. Data is the saved
    // supply count; null until first built.
    game::ItemSourcePoint* ItemSourcePoint() const override { return itemSourcePoint; }
    IntData* Data() const override { return stock.Data(); }
    game::StopPoint* InStopPoint() const override { return inStopPoint; }

    // IItemReceiver: up to the capacity, counting what is in flight; nothing while unbuilt.
    std::int32_t RequirementItemCount() const override;
    const ItemType* RequirementItemType() const override { return InItem; }
    bool IsItemReceiverAvailable() const override { return true; }
    engine::Node& ItemReceiverTransform() override;
    void OnItemReceivedStart(ItemObject& item) override;
    void OnItemReceivedEnd(ItemObject& item) override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    std::int32_t Capacity() const;
    // WaitCarQueue: the head car stands at the head and a unit is in stock.
    bool CanTakeHeadCar() const;
    void TakeHeadCar();
    // WaitCarMachine: the car has reached the wash.
    bool IsCarInMachine() const;
    void StartWash();
    // The brush is done (or was cut short): the unit is used up, the car leaves and pays.
    void OnWashed();
    void SendPayment(CarController& car);

    static inline CarWashController* instance = nullptr;

    Status currentStatus = Status::None;
    engine::Handle<CarController> currentCar;
    CarWashVariant* currentVariant = nullptr;
    engine::Handle<UnlockableObject> unlockableObject;
    VenueStock stock;
    bool warnedNotCar = false;
};

}  // namespace game
