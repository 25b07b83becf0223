#pragma once
// One unlock point of a points mission and the stored level index it must reach.
#include <string>

#include "engine/scene/Handle.h"
#include "game/world/Arrow3D.h"

namespace game {

class UnlockPoint;

class UnlockPointInfo {
public:
    // Scene data.
    std::string Key;
    int TargetLevel = 1;

    // Run time: the registered point, and its arrow while it still has one.
    UnlockPoint* Point = nullptr;
    engine::Handle<Arrow3D> Arrow;

    // The point's stored level index is below TargetLevel.
    bool IsBelowTarget() const;
};

}  // namespace game
