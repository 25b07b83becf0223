/*
 * Forwards pad enters and exits to scene events through one level check, asked afresh at each
 * call.
 */
#include "game/points/InvokeEventPoint.h"

#include <cstdio>

#include "engine/scene/SceneObject.h"
#include "game/points/ILevelRequirement.h"

namespace game {

void InvokeEventPoint::OnCreate() {
    unlockPoint = GetComponent<ILevelRequirement>();
    if (!unlockPoint)
        std::fprintf(stderr,
                     "warning: event point \"%s\" has no unlock point on its object; it passes "
                     "no enter or exit on\n",
                     Name().c_str());
}

void InvokeEventPoint::OnEnter() {
    if (IsReachedLevel())
        onEnterEvent.Invoke();
}

// Checked apart from the enter, so a level reached while the avatar stands here gives an exit
// without an enter.
void InvokeEventPoint::OnExit() {
    if (IsReachedLevel())
        onExitEvent.Invoke();
}

bool InvokeEventPoint::IsReachedLevel() const {
    return unlockPoint && unlockPoint->IsReachedLevel();
}

}  // namespace game
