#pragma once
// Behaviour attached to a scene object. Every hook is optional:
//
//   OnCreate      the object first becomes active in the hierarchy (at a scene
//                 load: in groups by ExecutionOrder, lowest first; else at once)
//   OnEnabled     the component becomes enabled and active / OnDisabled: stops being so
//   OnStart       once, before the component's first frame
//   OnFrame       every frame while enabled and active
//   OnLateFrame   every frame, after all other per-frame work
//   OnTriggerEnter / OnTriggerExit   trigger contacts of a collider on the object
//   OnFocusChanged  the application gained or lost focus
//   OnDestroyed   before the component is freed (only if it had OnCreate)
//
// A component that does not override OnFrame / OnLateFrame leaves the frame
// lists after its first frame, so only components with work cost per frame. One
// whose OnFrame has nothing to do for a while rests (SetFrameRest) meanwhile.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/HandleTable.h"

namespace engine {

class Collider;
class Node;
class SceneObject;
class FrameBucket;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Sort key of the creation, start and per-frame hooks: lower runs first.
    virtual int ExecutionOrder() const { return 0; }

    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStart() {}
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnDestroyed() {}

    SceneObject& Object() const { return *object_; }
    Node& GetNode() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }

    // Starts a routine owned by this component; it runs to its first wait now.
    // It ends when the component's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    int RoutineCount() const { return routineCount_; }

    // Shorthands for the same queries on the object.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Destroys the component at the end of the frame.
    static void Destroy(Component* component);

    HandleId GetHandleId() const { return handleId_; }
    bool IsDestroyed() const { return destroyPending_; }
protected:
    // While resting the frame pass skips OnFrame without touching the component. It keeps its
    // place in the run order, so once woken it runs where it ran before; the rest outlasts
    // leaving and rejoining the frame list (disabled, deactivated).
    void SetFrameRest(bool resting);

private:
    friend class SceneObject;
    friend class Lifecycle;

    SceneObject* object_ = nullptr;
    HandleId handleId_;
    uint32_t sequence_ = 0;  // creation order, the tie-break inside an order group
    int routineCount_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyPending_ = false;
    bool noFrameHook_ = false;
    bool noLateFrameHook_ = false;
    bool frameRest_ = false;
    // Positions in the lifecycle lists, kept by Lifecycle.
    FrameBucket* frameBucket_ = nullptr;
    uint32_t frameSlot_ = 0;
    FrameBucket* lateBucket_ = nullptr;
    uint32_t lateSlot_ = 0;
    int startSlot_ = -1;
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

// Here rather than in the source file: the per-frame paths ask for the node all the time.
inline Node& Component::GetNode() const {
    return object_->GetNode();
}
template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return object_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
