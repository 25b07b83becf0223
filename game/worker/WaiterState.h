#pragma once
// What a waiter does: it shuttles between one store and the parking spaces of its list. At the
// store's out pad it takes the store's finished items into its own column, one every 0.5 s up
// to Capacity; as soon as it carries one and a parked car of its list has an open order, it
// walks to that space's order point (also from half-way to the store) and hands one item over,
// then goes back to the store. The first space of the list with an open order is served first.
//
// The state is meant to run every frame, also while the waiter walks (on a layer of its own
// beside the walking state's layer 0). Nothing is reserved: a second waiter heading for the
// same car finds the order closed and goes back.
#include <cstdint>
#include <vector>

#include "corelib/state_machine/State.h"
#include "corelib/time/Delay.h"

namespace game {

class CarArea;
class CarController;
class CharacterSimpleAgent;
class StoreController;
class StoreItemSource;
class VerticalItemStack;

class WaiterState : public corelib::State {
public:
    enum class Status {
        None = 0,
        Decision = 1,
        TakeStoreItems = 2,
        FindCar = 3,  // never set: the search runs inside TakeStoreItems
        DeliveryItem = 4,
    };

    // Game seconds between two items taken from the store.
    static constexpr float kTakeItemDelay = 0.5f;
    // Least game seconds between two searches for a car with an order.
    static constexpr float kFindCarDelay = 0.25f;
    // Arc height of the items the waiter takes and hands over.
    static constexpr float kItemLerpJump = 1.25f;

    // Scene data.
    // The most items the waiter fetches from the store.
    std::int32_t Capacity = 3;
    VerticalItemStack* ItemStack = nullptr;
    CharacterSimpleAgent* Agent = nullptr;
    // Must outlive the state.
    StoreController* Store = nullptr;
    // The spaces it serves, in priority order.
    std::vector<CarArea*> CarAreas;

    Status CurrentStatus() const { return currentStatus; }
    // The car being served; null while none is.
    CarController* CurrentCar() const { return currentCar; }

    void OnEnter(corelib::StateMachine& stateMachine, std::int32_t layer) override;
    void OnUpdate(corelib::StateMachine& stateMachine, std::int32_t layer) override;

protected:
    void OnCreate() override;

private:
    void Fetch();
    void TakeStoreItems();
    void TakeStoreItem();
    void FindCar();
    void DeliveryItem();
    bool IsArrived() const;
    // Whether the carried column holds an item of the store's out kind.
    bool CarriesOutItem() const;
    std::int32_t StoreCount() const;

    Status currentStatus = Status::None;
    corelib::Delay delay;
    corelib::Delay findCarDelay;
    StoreItemSource* storeItemSource = nullptr;
    CarController* currentCar = nullptr;
};

}  // namespace game
