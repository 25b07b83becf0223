#pragma once
// Bring supplies to a station (the car wash): the station's stock is emptied when the mission
// starts; the arrow points at the supply source until the avatar carries one of its goods, then
// at the hand-over pad until the station holds some stock.
#include <string>

#include "game/mission/WorldMissionType.h"

namespace game {

class IRequiredItemPoint;

class StorangeMission : public WorldMissionType {
public:
    enum class Status { None = 0, TakeStorageItems = 1, FillItems = 2, Completed = 3 };

    inline static const engine::Vec3 kArrowOffset{0.0f, 3.0f, 0.0f};

    // Scene data: the path of the station's node below the world controller's node.
    std::string Path;

    Status CurrentStatus() const { return currentStatus; }

    std::vector<engine::Node*> FocusObjects() const override;
    void OnStart() override;
    void OnUpdate() override;
    bool IsCompleted() const override { return currentStatus == Status::Completed; }
    void OnCompleted() override { DestroyArrow(arrow); }
    const char* KindName() const override { return "StorangeMission"; }

private:
    bool IsCarryingSupplies() const;

    Status currentStatus = Status::None;
    engine::Handle<Arrow3D> arrow;
    engine::Node* focusObject = nullptr;
    IRequiredItemPoint* requiredItemPoint = nullptr;
};

}  // namespace game
