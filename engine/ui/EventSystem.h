#pragma once
// Pointer events for the UI.
//
// Once a frame (FramePhase::Input, before any OnStart or OnFrame) the system reads the pointer
// from Input (mouse button 0) and turns it into events on components that implement the
// handler interfaces (PointerDownHandler, PointerUpHandler, PointerClickHandler,
// InitializePotentialDragHandler, BeginDragHandler, DragHandler, EndDragHandler):
//
//   press    hit test; pointer-down goes to the nearest object with a PointerDownHandler from
//            the topmost hit upwards (else the nearest click handler takes the press without a
//            down event); the nearest DragHandler object becomes the drag target and gets
//            initialize-potential-drag.
//   move     while pressed and moving: once the pointer is DragThreshold pixels from the press
//            position, begin-drag on the drag target; from then on drag each moving frame. When
//            the drag target is not the pressed object, the pressed object gets its pointer-up
//            as the drag begins and no click follows.
//   release  a last drag for the release frame's movement; pointer-up to the pressed object;
//            click when the release is over the pressed object (the nearest click handler from
//            the hit upwards is that object) and no drag has begun; end-drag, exactly once, if
//            a drag began.
//
// Every live handler component on the chosen object receives the event. Hit test: the
// screen-space root canvases from the highest sort order down; within a canvas the later
// siblings (drawn on top) first, children before their parent. Graphics with RaycastTarget on
// take hits inside their rectangle; an active CanvasGroup with BlocksRaycasts off hides its
// subtree from hits, an active RectMask hides the parts of its subtree outside its rectangle.
// World-space canvases take no pointer input.
//
// Steady state allocates nothing: hit tests fill a reserved buffer, and frames without a press
// or a release do no hit test at all.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class Node;

class EventSystem : public FrameSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    // The one system; registers itself with the frame loop on first use.
    static EventSystem& Instance();

    // Pixels the pointer must move from its press position before a drag begins.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

    // The pointer's state; its object fields are empty between presses.
    const PointerEventData& Pointer() const { return data_; }
    // True while a press is held (from its press frame to its release frame).
    bool IsPressed() const { return pressed_; }

    // True when a raycast-target graphic lies under the pointer this frame (or under `screen`).
    bool IsPointerOverUI();
    bool IsPointerOverUI(Vec2 screen);
    // The topmost raycast-target graphic under `screen`, or nullptr.
    Graphic* RaycastTop(Vec2 screen);
    // Every raycast-target graphic under `screen`, topmost first, into `hits` (cleared first).
    static void RaycastAll(Vec2 screen, std::vector<Graphic*>& hits);

    // Calls `handler` on every live component of `object` that implements H; returns how many.
    template <typename H>
    static int Execute(SceneObject& object, PointerEventData& data,
                       void (H::*handler)(PointerEventData&)) {
        int called = 0;
        const auto& components = object.Components();
        // By index: a handler may add components to its object.
        for (size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (!component->IsActiveAndEnabled())
                continue;
            if (H* target = dynamic_cast<H*>(component)) {
                (target->*handler)(data);
                ++called;
            }
        }
        return called;
    }

    // True when `object` has a live component that implements H.
    template <typename H>
    static bool HasHandler(const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component.get()))
                return true;
        }
        return false;
    }

    // `start` or the nearest ancestor with a live H, or nullptr.
    template <typename H>
    static SceneObject* FindHandler(SceneObject* start) {
        for (Node* node = start ? &start->GetNode() : nullptr; node; node = node->Parent()) {
            if (HasHandler<H>(node->Object()))
                return &node->Object();
        }
        return nullptr;
    }

    void Step() override;
    // Forgets the press, the settings and the canvas registry.
    void Reset() override;

private:
    EventSystem();

    void Press();
    void Move();
    void Release();
    void BeginDrag(SceneObject& drag);
    SceneObject* HitObject(Vec2 screen);
    static void CollectHits(const Node& node, Vec2 screen, std::vector<Graphic*>& hits);

    template <typename H>
    void Send(const Handle<SceneObject>& target, void (H::*handler)(PointerEventData&)) {
        if (SceneObject* object = target.Get())
            Execute<H>(*object, data_, handler);
    }

    PointerEventData data_;
    std::vector<Graphic*> hits_;
    float dragThreshold_ = kDefaultDragThreshold;
    uint64_t overFrame_ = 0;  // frame of the cached IsPointerOverUI answer
    bool overUI_ = false;
    bool pressed_ = false;
};

}  // namespace engine
