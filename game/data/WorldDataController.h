#pragma once
// Owns the world's record. It loads the record when it is created (execution order -100, after
// the player's record and before the ordinary components), shows the stored level and stars,
// and writes the record whole when it is destroyed and whenever the application loses focus,
// and while it changes as the game goes (corelib/save/SaveSchedule.h).
#include "corelib/save/SavableData.h"
#include "game/data/WorldData.h"

namespace game {

class WorldDataController : public corelib::SavableData<WorldData> {
public:
    static constexpr int kExecutionOrder = -100;

    // The live controller (a later one replaces an earlier one); null when there is none.
    static WorldDataController* Instance() { return instance; }

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline WorldDataController* instance = nullptr;
};

}  // namespace game
