#pragma once
// Passes the enter and exit of its pad (a StopPoint on the same object) on to scene events,
// but only once the level requirement of the unlock point on the same object is reached. The
// avatar's event ability calls OnEnter / OnExit.
//
// The unlock point is looked up when the component is created. An object without one is a
// scene-data fault: one warning line then, and the point passes nothing on, as for a
// requirement not reached.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace game {

class ILevelRequirement;

class InvokeEventPoint : public engine::Component {
public:
    // Scene data.
    engine::Event<> onEnterEvent;
    engine::Event<> onExitEvent;

    virtual void OnEnter();
    virtual void OnExit();

protected:
    void OnCreate() override;

    bool IsReachedLevel() const;

private:
    // A component of the same object, so it lives as long as this one.
    const ILevelRequirement* unlockPoint = nullptr;
};

}  // namespace game
