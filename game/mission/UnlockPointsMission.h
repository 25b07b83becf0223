#pragma once
// Pay a set of unlock points up to target levels: the points below their target are switched
// on when the mission starts, each with an arrow (EnableArrow3D) that goes when its show
// starts. Complete once every point is at its target with no show running, no level-up window
// open and no star award still flying.
//
// A point hides after each paid level until it is switched on again, so a mission raises each
// point by one level; the chain steps a point through its levels mission by mission.
#include <vector>

#include "game/mission/UnlockPointInfo.h"
#include "game/mission/WorldMissionType.h"

namespace game {

class UnlockPointsMission : public WorldMissionType {
public:
    inline static const engine::Vec3 kArrowOffset{0.0f, 2.0f, 0.0f};

    // Scene data.
    bool EnableArrow3D = true;
    std::vector<UnlockPointInfo> UnlockPointInfos;

    // The points still below their target, in list order.
    std::vector<engine::Node*> FocusObjects() const override;
    void OnStart() override;
    void OnUpdate() override;
    bool IsCompleted() const override;
    // Removes the arrows still standing (none once every show has run).
    void OnCompleted() override;
    const char* KindName() const override { return "UnlockPointsMission"; }

private:
    // Every info's point found; otherwise the first key without one is reported missing.
    bool FindPoints();
};

}  // namespace game
