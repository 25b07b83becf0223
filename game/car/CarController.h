#pragma once
// A customer car: waits in a line (a QueueObject), takes a snack order while it is parked (an
// item receiver with demand exactly while its order is open) and carries the customers seated
// in it. Its journey is driven by the behaviour states of its machine (CarQueueState,
// GoWatchCinemaState, GoCarExitState); the car itself holds what they share.
//
// Every visit starts when the car is taken from its pool: the car is made ready (no order, new
// customers, the last visit's snack and way into a line gone) before it becomes active. The
// navigation obstacle's carving is off while the car drives and on while it stands parked, so
// other agents go round a parked car but never block a moving one.
//
// A car template provides on its root a PoolObject, this controller, a SimpleAgent and a
// StateMachineController whose layer 0 has a CarMoveState as base state; and, on the root or
// its children, a CarQueueState, a GoWatchCinemaState and a GoCarExitState. The remaining
// fields below are scene data of the template.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Handle.h"
#include "game/car/CarPayment.h"
#include "game/item/IItemReceiver.h"
#include "game/item/ItemObject.h"
#include "game/queue/QueueObject.h"

namespace engine {
class NavObstacle;
class Node;
class SceneObject;
}  // namespace engine

namespace game {

class CarQueueState;
class Customer;
class GoCarExitState;
class GoWatchCinemaState;
class ICarArea;
class ItemType;
class OrderDisplay;
class SimpleAgent;
class StopPoint;

class CarController : public QueueObject, public IItemReceiver {
public:
    static constexpr std::string_view kManCustomerPoolName = "Man Customer Pool";
    static constexpr std::string_view kWomanCustomerPoolName = "Woman Customer Pool";
    // A draw from [0, kChanceDraws) at or above this seats a second customer (74 in 100).
    static constexpr int kSecondCustomerThreshold = 26;
    static constexpr int kChanceDraws = 100;
    // Money a delivered snack pays onto the parking space's grid, its most pieces and their
    // look.
    static constexpr std::int32_t kSnackPrice = 10;
    static constexpr std::int32_t kSnackPricePieces = 3;
    static constexpr CarPayment::Look kSnackLook{};
    // Turning toward a target rotation: interpolation factor per game second, and the angle in
    // degrees within which the car counts as turned.
    static constexpr float kTurnRate = 20.0f;
    static constexpr float kTurnedAngle = 1.0f;

    // Scene data. agent and the two states default to the car's own when left unset.
    SimpleAgent* agent = nullptr;
    // Where ticket, snack and car-wash payments start their flight (the car's node if unset).
    engine::Node* ItemSendPoint = nullptr;
    game::GoWatchCinemaState* GoWatchCinemaState = nullptr;
    game::GoCarExitState* GoCarExitState = nullptr;
    // Where a delivered snack flies to and stays (the car's node if unset).
    engine::Node* OrderPoint = nullptr;
    engine::NavObstacle* NavigationObstacle = nullptr;
    // The order bubble over the car, with its countdown.
    game::OrderDisplay* OrderDisplay = nullptr;
    // Seat 0 for the first customer, seat 1 for the second.
    std::vector<engine::Node*> Seats;
    // The pad on which the avatar hands an order over; shown exactly while HasOrder.
    game::StopPoint* OrderStopPoint = nullptr;
    const ItemType* OrderItem = nullptr;
    // The signs on the order pad, one for each snack a car may be asked for: the sign of
    // OrderItem shows, the others are hidden.
    struct OrderSign {
        const ItemType* Item = nullptr;
        engine::SceneObject* Sign = nullptr;
    };
    std::vector<OrderSign> OrderSigns;
    // Raised as the car takes in the snack delivered for its order.
    engine::Event<> OnOrderReceivedEvent;

    bool HasOrder() const { return hasOrder; }
    // Stores the flag, then shows or hides OrderStopPoint's object.
    void SetHasOrder(bool value);
    // What the next order asks for (the snack of the store serving the car's area): sets
    // OrderItem, the bubble's picture and the pad's sign. Nothing changes for the same item.
    void SetOrderItem(const ItemType* item);
    // The parking space of this visit; kept after the car has left it until the next visit.
    ICarArea* CarArea() const { return carArea; }
    void SetCarArea(ICarArea* value) { carArea = value; }
    // The figures now seated, seat order.
    const std::vector<Customer*>& Customers() const { return customers; }
    std::vector<Customer*>& Customers() { return customers; }
    // The snack delivered on this visit (lying at OrderPoint, or still flying there); null
    // before delivery.
    ItemObject* OrderItemObject() const { return orderItemObject.Get(); }

    // One frame of turning the car toward `rotation`; true once it is within kTurnedAngle.
    bool TurnTowards(const engine::Quat& rotation);
    // The state that drives the car into its places in a line.
    CarQueueState* QueueState() const { return ququeState; }
    // The carving of NavigationObstacle, when there is one.
    void SetCarving(bool carving);
    // Where the car's payments start: ItemSendPoint's world position.
    engine::Vec3 ItemSendPosition() const;

    // QueueObject: clears IsArrived, then drives to the place in CarQueueState. `now` is not
    // used: cars always drive.
    void GoQueuePoint(ObjectQueuePoint& queuePoint, bool now) override;

    // IItemReceiver: one unit of OrderItem while the order is open.
    std::int32_t RequirementItemCount() const override { return hasOrder ? 1 : 0; }
    const ItemType* RequirementItemType() const override { return OrderItem; }
    bool IsItemReceiverAvailable() const override { return hasOrder; }
    engine::Node& ItemReceiverTransform() override;
    // The snack is on its way: it is kept, and the order closes so that no second one comes.
    void OnItemReceivedStart(ItemObject& itemObject) override;
    // The snack has landed: the bubble closes and the car pays kSnackPrice onto its parking
    // space's money grid (still that of this visit if the car has left the space since).
    void OnItemReceivedEnd(ItemObject& itemObject) override;

    void OnCreate() override;

private:
    // The spawn listener: the car is made ready for a new visit.
    void Prepare();
    void ReturnCustomers();
    void SeatCustomer(std::string_view poolName, std::size_t seat);
    void ReturnOrderItem();

    CarQueueState* ququeState = nullptr;
    std::vector<Customer*> customers;
    bool hasOrder = false;
    engine::Handle<ItemObject> orderItemObject;
    ICarArea* carArea = nullptr;
};

}  // namespace game
