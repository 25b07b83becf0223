#pragma once
// Fill the store and take its goods out: the store's stock is emptied when the mission starts
// (even when it held goods); the arrow points at the store's raw goods until the avatar carries
// something, then at the in pad until the store holds stock, then at the out pad until the
// store is empty again, when it is hidden and the mission is complete.
#include <string>

#include "game/mission/WorldMissionType.h"

namespace game {

class StoreController;

class StoreMission : public WorldMissionType {
public:
    enum class Status {
        None = 0,
        TakeStorageItems = 1,
        FillStoreItems = 2,
        TakeStoreItems = 3,
        DeliveryItems = 4
    };

    inline static const engine::Vec3 kArrowOffset{0.0f, 3.0f, 0.0f};

    // Scene data: the path of the store's node below the world controller's node.
    std::string StorePath;

    Status CurrentStatus() const { return currentStatus; }

    std::vector<engine::Node*> FocusObjects() const override;
    void OnStart() override;
    void OnUpdate() override;
    bool IsCompleted() const override { return currentStatus == Status::DeliveryItems; }
    void OnCompleted() override { DestroyArrow(arrow); }
    const char* KindName() const override { return "StoreMission"; }

private:
    std::int32_t Stock() const;
    void PointAt(engine::Node& node);

    Status currentStatus = Status::None;
    engine::Handle<Arrow3D> arrow;
    StoreController* storeController = nullptr;
    engine::Node* focusObject = nullptr;
};

}  // namespace game
