/*
 * Links a buildable object to its point: Init stores the pointer, and EndUnlock completes the
 * point through it before the walkmap is rebuilt.
 */
#include "game/unlock/UnlockableObjectBase.h"

#include <cassert>

#include "game/unlock/UnlockPoint.h"
#include "game/world/WorldController.h"

namespace game {

void UnlockableObjectBase::Init(game::UnlockPoint& unlockPoint) {
    UnlockPoint = &unlockPoint;
}

void UnlockableObjectBase::EndUnlock() {
    assert(UnlockPoint && "UnlockableObjectBase::EndUnlock before Init: the point binds it first");
    if (UnlockPoint)
        UnlockPoint->OnCompleted();
    if (WorldController* world = WorldController::Instance())
        world->BuildWalkmap();
}

}  // namespace game
