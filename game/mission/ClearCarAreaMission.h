#pragma once
// Clear the first parking space of "Cinema Area 1": the space is littered when the mission
// starts (when it is clean), and the mission is complete once it is clean again.
#include "game/mission/WorldMissionType.h"

namespace game {

class CinemaArea;
class ClearableArea;

class ClearCarAreaMission : public WorldMissionType {
public:
    static constexpr const char* kCinemaAreaName = "Cinema Area 1";
    inline static const engine::Vec3 kArrowOffset{0.0f, 3.5f, 0.0f};

    std::vector<engine::Node*> FocusObjects() const override;
    void OnStart() override;
    void OnUpdate() override;
    bool IsCompleted() const override { return isCompleted; }
    void OnCompleted() override { DestroyArrow(arrow); }
    const char* KindName() const override { return "ClearCarAreaMission"; }

private:
    ClearableArea* clearableArea = nullptr;
    CinemaArea* cinemaArea = nullptr;
    engine::Handle<Arrow3D> arrow;
    bool isCompleted = false;
};

}  // namespace game
