/*
 * Ties the bag's binding and the instance pointer to the controller's creation and destruction.
 */
#include "game/data/GameDataController.h"

namespace game {

void GameDataController::OnCreate() {
    SavableData::OnCreate();
    instance = this;
    Data().BagData.Init(ItemList);
}

void GameDataController::OnDestroyed() {
    SavableData::OnDestroyed();
    // A later controller may already hold the pointer, and it must keep it.
    if (instance == this)
        instance = nullptr;
}

}  // namespace game
