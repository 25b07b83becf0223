#pragma once
// A hired waiter: its mover and the walking speed of each of its levels. The unlockable object
// that hires it raises its variant whenever a level is built or restored, and the variant's
// index picks the level.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class SimpleAgent;
class UnlockableObjectVariant;

class Waiter : public engine::Component {
public:
    struct WaiterLevelInfo {
        // Units per second.
        float MoveSpeed = 3.0f;
    };

    // Scene data.
    SimpleAgent* Agent = nullptr;
    // One per variant of the unlockable object.
    std::vector<WaiterLevelInfo> Levels;

    // Sets the agent's MoveSpeed from the level of the variant's index; an index without a
    // level leaves it as it is.
    void OnChangedVariant(UnlockableObjectVariant& variant);
};

}  // namespace game
