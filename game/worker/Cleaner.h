#pragma once
// A hired cleaner: its behaviour (CleanerState) and the cleaning time of each of its levels. The
// unlockable object that hires it raises its variant whenever a level is built or restored, and
// the variant's index picks the level.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class CleanerState;
class UnlockableObjectVariant;

class Cleaner : public engine::Component {
public:
    struct CleanerLevelInfo {
        // Standing time that fills a cleaning point from empty, in game seconds.
        float ClearSpeed = 4.0f;
    };

    // Scene data.
    game::CleanerState* CleanerState = nullptr;
    // One per variant of the unlockable object.
    std::vector<CleanerLevelInfo> Levels;

    // Sets the state's ClearSpeed from the level of the variant's index; an index without a
    // level leaves it as it is.
    void OnChangedVariant(UnlockableObjectVariant& variant);
};

}  // namespace game
