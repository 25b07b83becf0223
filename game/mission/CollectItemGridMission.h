#pragma once
// Collect what lies on an item grid: complete once the grid's stored count is 0 (at once for a
// grid that is empty when the mission starts).
#include <string>

#include "game/mission/WorldMissionType.h"

namespace game {

class ItemStackGrid;

class CollectItemGridMission : public WorldMissionType {
public:
    inline static const engine::Vec3 kArrowOffset{0.0f, 1.5f, 0.0f};

    // Scene data: the key of the grid (ItemStackGrid::Key).
    std::string Key;

    std::vector<engine::Node*> FocusObjects() const override;
    void OnStart() override;
    void OnUpdate() override {}
    bool IsCompleted() const override;
    void OnCompleted() override { DestroyArrow(arrow); }
    const char* KindName() const override { return "CollectItemGridMission"; }

private:
    ItemStackGrid* grid = nullptr;
    engine::Handle<Arrow3D> arrow;
};

}  // namespace game
