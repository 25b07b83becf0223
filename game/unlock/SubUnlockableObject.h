#pragma once
// An extra of an unlockable object revealed after its first level, one after the other in the
// show: the camera flies to it and its body pops in.
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class SceneObject;
}  // namespace engine

namespace game {

class UnlockPoint;

class SubUnlockableObject : public engine::Component {
public:
    // Game seconds of the body's pop-in, and of the pause after it.
    static constexpr float kPopDuration = 0.25f;
    static constexpr double kPauseAfter = 0.5;

    // Scene data.
    engine::SceneObject* Body = nullptr;
    engine::Node* FocusPoint = nullptr;
    engine::Event<> OnUnlockEvent;

    // The owning point has at least one paid level; false before Init.
    bool IsUnlock() const;

    // Remembers the point; the object and its body are shown exactly when the point is built.
    void Init(UnlockPoint& point);
    // The sub-object's part of the show: camera flight, body pop-in, pause.
    engine::Routine IUnlock();

private:
    UnlockPoint* unlockPoint = nullptr;
};

}  // namespace game
