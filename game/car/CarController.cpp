/*
 * Carries a pooled car through one visit after another: creation wires up its parts once, and each
 * spawn clears the last visit and seats new customers. During the visit, line places are passed to
 * the queue state, and a snack delivery runs in two steps, the start closing the order and the end
 * sending the payment. The open-order flag links these steps, as it sets both the receiver's
 * demand and the pad's visibility. The snack's handle outlives the delivery so that the next spawn
 * can give the snack back.
 */
#include "game/car/CarController.h"

#include <cstdio>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/math/Math.h"
#include "engine/nav/NavObstacle.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/car/CarQueueState.h"
#include "game/car/Customer.h"
#include "game/car/GoCarExitState.h"
#include "game/car/GoWatchCinemaState.h"
#include "game/car/ICarArea.h"
#include "game/data/ItemType.h"
#include "game/points/StopPoint.h"
#include "game/state_machine/SimpleAgent.h"
#include "game/ui/OrderDisplay.h"

namespace game {

void CarController::OnCreate() {
    ququeState = GetComponentInChildren<CarQueueState>(true);
    // The other parts are scene data; a template that leaves them unset gets the car's own.
    if (!agent)
        agent = GetComponent<SimpleAgent>();
    // The member has the same name as its type and hides it in this scope, so the type needs the
    // game:: prefix.
    if (!GoWatchCinemaState)
        GoWatchCinemaState = GetComponentInChildren<game::GoWatchCinemaState>(true);
    if (!GoCarExitState)
        GoCarExitState = GetComponentInChildren<game::GoCarExitState>(true);
    // Added once per car and run at every spawn; a car without a PoolObject never gets its
    // customers through this path.
    if (auto* poolObject = GetComponent<corelib::PoolObject>())
        poolObject->OnSpawnEvent().Add([this] { Prepare(); });
    SetCarving(false);
    // Seating on a copy's first visit must not allocate in play.
    customers.reserve(Seats.size());
    // Room for the seat's own children plus the one figure SeatCustomer puts there.
    for (engine::Node* seat : Seats) {
        if (seat)
            seat->ReserveChildren(static_cast<size_t>(seat->ChildCount()) + 1);
    }
}

void CarController::SetHasOrder(bool value) {
    hasOrder = value;
    if (OrderStopPoint)
        OrderStopPoint->Object().SetActive(value);
}

void CarController::SetOrderItem(const ItemType* item) {
    if (item == OrderItem)
        return;
    OrderItem = item;
    // An item without an Icon name falls back to its ItemName as the sprite; a null item leaves
    // the last picture in place.
    if (OrderDisplay && OrderDisplay->Icon && item)
        OrderDisplay->Icon->SetSprite(item->Icon.empty() ? item->ItemName : item->Icon);
    for (const OrderSign& sign : OrderSigns) {
        if (sign.Sign)
            sign.Sign->SetActive(sign.Item == item);
    }
}

bool CarController::TurnTowards(const engine::Quat& rotation) {
    engine::Node& node = GetNode();
    // The factor applies to the angle still left, so the turn slows as it closes: at 1/60 s it is
    // a third, taking 90 degrees to 60, then 40. At 0.05 s it reaches 1, the whole turn in one
    // frame.
    const float t = kTurnRate * engine::Time::DeltaTime();
    node.SetRotation(engine::Math::Slerp(node.Rotation(), rotation, t));
    // Measured after this frame's step, and the rest is not snapped away: up to kTurnedAngle may
    // remain when this returns true.
    return engine::Math::Angle(node.Rotation(), rotation) <= kTurnedAngle;
}

void CarController::SetCarving(bool carving) {
    if (NavigationObstacle)
        NavigationObstacle->SetCarving(carving);
}

engine::Vec3 CarController::ItemSendPosition() const {
    return (ItemSendPoint ? *ItemSendPoint : GetNode()).Position();
}

void CarController::GoQueuePoint(ObjectQueuePoint& queuePoint, bool now) {
    QueueObject::GoQueuePoint(queuePoint, now);
    if (ququeState)
        ququeState->GoPoint(*this, queuePoint);
}

engine::Node& CarController::ItemReceiverTransform() {
    return OrderPoint ? *OrderPoint : GetNode();
}

void CarController::OnItemReceivedStart(ItemObject& itemObject) {
    itemObject.TargetPositionOffset = engine::Vec3(0.0f);
    itemObject.TargetLocalRotation = ItemReceiverTransform().LocalRotation();
    orderItemObject = &itemObject;
    // The snack is stored and the order closed before the event is raised, so listeners already
    // find OrderItemObject set and HasOrder false.
    SetHasOrder(false);
    OnOrderReceivedEvent.Invoke();
}

void CarController::OnItemReceivedEnd(ItemObject& /*itemObject*/) {
    if (OrderDisplay)
        OrderDisplay->Close();
    CarPayment::Send(ItemSendPosition(), carArea ? carArea->PaymentGrid() : nullptr, kSnackPrice,
                     kSnackPricePieces, kSnackLook);
}

void CarController::Prepare() {
    SetHasOrder(false);
    // A way into a line left unfinished on the last visit is not this visit's.
    if (ququeState)
        ququeState->Approach({});
    // Must come before the seating below, which appends to the same list.
    ReturnCustomers();
    SeatCustomer(kManCustomerPoolName, 0);
    if (engine::Random::Range(0, kChanceDraws) >= kSecondCustomerThreshold)
        SeatCustomer(kWomanCustomerPoolName, 1);
    if (orderItemObject) {
        ReturnOrderItem();
        SetHasOrder(false);
    }
}

void CarController::ReturnCustomers() {
    for (Customer* customer : customers) {
        if (corelib::PoolObject* figure = customer->PoolObject())
            figure->Return();
    }
    customers.clear();
}

void CarController::SeatCustomer(std::string_view poolName, std::size_t seat) {
    corelib::SceneObjectPool* pool = corelib::SceneObjectPool::GetSceneObjectPool(poolName);
    // Pool and seat are both checked before a figure is taken, so none leaves its pool without a
    // place to sit.
    engine::Node* seatNode = seat < Seats.size() ? Seats[seat] : nullptr;
    if (!pool || !seatNode)
        return;
    corelib::PoolObject* figure = pool->TakeRandom();
    if (!figure)
        return;
    Customer* customer = figure->GetComponent<Customer>();
    if (!customer) {
        // The pool name is a string_view, which need not end in a null character, so its length is
        // passed along.
        std::fprintf(stderr,
                     "warning: figure \"%s\" of \"%.*s\" has no Customer component; it is given "
                     "back and not seated\n",
                     figure->Name().c_str(), static_cast<int>(poolName.size()), poolName.data());
        figure->Return();
        return;
    }
    engine::Node& node = figure->GetNode();
    node.SetParent(seatNode, false);
    node.SetLocalPosition(engine::Vec3(0.0f));
    node.SetLocalRotation(seatNode->LocalRotation());
    // The list holds only those seated: if seat 0 stayed empty, the customer of seat 1 is at index
    // 0.
    customers.push_back(customer);
}

void CarController::ReturnOrderItem() {
    // Only while the snack is still the car's, under its order point: one that has been sent
    // on, or has gone back to its pool and out again, belongs to someone else now.
    ItemObject* item = orderItemObject.Get();
    if (item && item->GetNode().Parent() == &ItemReceiverTransform())
        item->ReturnPool();
    // Let go of even when the snack was not returned, so OrderItemObject is null until the next
    // delivery.
    orderItemObject.Reset();
}

}  // namespace game
