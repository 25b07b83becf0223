/*
 * Publishes the live controller while it exists and, once the base has done its own creation, sets
 * the shown level and stars from the stored ones.
 */
#include "game/data/WorldDataController.h"

namespace game {

void WorldDataController::OnCreate() {
    SavableData::OnCreate();
    instance = this;
    Data().LevelData.Init();
}

void WorldDataController::OnDestroyed() {
    SavableData::OnDestroyed();
    // A later controller may already have taken the slot; it must stay published when the earlier
    // one goes.
    if (instance == this)
        instance = nullptr;
}

}  // namespace game
