#pragma once
// What an unlock point builds and upgrades. The point binds it once at start (Init) and starts
// its show when a level has been paid (OnBeginUnlock); the show ends with EndUnlock, which
// hands back to the point.
#include "engine/scene/Component.h"

namespace game {

class UnlockPoint;

class UnlockableObjectBase : public engine::Component {
public:
    // Remembers the owning point.
    virtual void Init(game::UnlockPoint& unlockPoint);
    // A level has just been paid; the point's stored level index is already the new one.
    virtual void OnBeginUnlock() = 0;
    // The show is over: the point completes, then the navigation is rebuilt at once so that
    // it includes what was just built.
    virtual void EndUnlock();

protected:
    // The owning point; null until Init.
    game::UnlockPoint* UnlockPoint = nullptr;
};

}  // namespace game
