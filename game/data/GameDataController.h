#pragma once
// Owns the player's record. It loads the record when it is created, before the ordinary
// components of its scene (execution order -200), binds the bag to the item catalogue, and
// writes the record whole when it is destroyed and whenever the application loses focus, and
// while it changes as the game goes (corelib/save/SaveSchedule.h).
#include "corelib/save/SavableData.h"
#include "game/data/GameData.h"

namespace game {

class ItemList;

class GameDataController : public corelib::SavableData<GameData> {
public:
    static constexpr int kExecutionOrder = -200;

    // The live controller (a later one replaces an earlier one); null when there is none.
    static GameDataController* Instance() { return instance; }

    // The item catalogue; scene data.
    const game::ItemList* ItemList = nullptr;

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline GameDataController* instance = nullptr;
};

}  // namespace game
