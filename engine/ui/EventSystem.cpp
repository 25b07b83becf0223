/*
 * Turns the mouse state of each frame into press, drag and click events. Step runs Press when the
 * button goes down, otherwise Move and, on the button's way up, Release. Press picks the pressed
 * object and the drag target and stores them as handles; Move and Release work from those, so a
 * gesture stays with the objects it began on. Hit tests walk canvases and nodes from front to
 * back, which makes the first hit the topmost.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InitializePotentialDragHandler.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

constexpr int kPointerButton = 0;
// Clearing the buffer keeps its capacity, so hit tests allocate only when more graphics than this
// lie under one point.
constexpr size_t kHitCapacity = 64;

}  // namespace

EventSystem::EventSystem() {
    hits_.reserve(kHitCapacity);
}

EventSystem& EventSystem::Instance() {
    static EventSystem instance;
    static bool registered = false;
    if (!registered) {
        FrameSystems::Register(FramePhase::Input, instance);
        registered = true;
    }
    return instance;
}

void EventSystem::Step() {
    const bool down = Input::GetMouseButtonDown(kPointerButton);
    const bool up = Input::GetMouseButtonUp(kPointerButton);
    const Vec2 position = Input::MousePosition();
    // A press may land far from the last known position; that jump must not count as movement.
    data_.delta = down ? Vec2(0.0f) : position - data_.position;
    data_.position = position;
    if (down) {
        Press();
    } else if (pressed_) {
        Move();
        if (up)
            Release();
    }
}

void EventSystem::Press() {
    pressed_ = true;
    data_.pressPosition = data_.position;
    data_.dragging = false;
    // Set before the initialize-potential-drag event, so a handler can switch it off and have the
    // drag begin with the first movement.
    data_.useDragThreshold = true;
    data_.eligibleForClick = true;
    SceneObject* hit = HitObject(data_.position);
    data_.rawPointerPress = hit;

    SceneObject* press = FindHandler<PointerDownHandler>(hit);
    if (press) {
        Execute<PointerDownHandler>(*press, data_, &PointerDownHandler::OnPointerDown);
    } else {
        press = FindHandler<PointerClickHandler>(hit);
    }
    data_.pointerPress = press;

    // Searched apart from the press: a button inside a scroll view can take the press while the
    // scroll view becomes the drag target.
    SceneObject* drag = FindHandler<DragHandler>(hit);
    data_.pointerDrag = drag;
    if (drag) {
        Execute<InitializePotentialDragHandler>(
            *drag, data_, &InitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::Move() {
    SceneObject* drag = data_.pointerDrag.Get();
    if (!drag || !data_.IsPointerMoving())
        return;
    if (!data_.dragging) {
        // Measured from the press, not from the last frame, so slow movement adds up: at 4 pixels
        // a frame and a threshold of 10, the drag begins on the third frame.
        const float moved = glm::distance(data_.position, data_.pressPosition);
        if (data_.useDragThreshold && moved < dragThreshold_)
            return;
        BeginDrag(*drag);
    }
    // The handle is read again because the begin-drag handler may have destroyed the object. The
    // frame that begins a drag also sends its first drag event.
    Send(data_.pointerDrag, &DragHandler::OnDrag);
}

void EventSystem::BeginDrag(SceneObject& drag) {
    Execute<BeginDragHandler>(drag, data_, &BeginDragHandler::OnBeginDrag);
    // Set after the handlers ran, so they still see dragging as false. From here on Release owes
    // an end-drag.
    data_.dragging = true;
    data_.eligibleForClick = false;
    // The drag takes over the press: a button inside a scroll view lets go as the list moves.
    if (data_.pointerPress.Get() != &drag) {
        Send(data_.pointerPress, &PointerUpHandler::OnPointerUp);
        data_.pointerPress.Reset();
    }
}

void EventSystem::Release() {
    Send(data_.pointerPress, &PointerUpHandler::OnPointerUp);
    // Fetched after pointer-up, whose handler may have destroyed the object.
    SceneObject* press = data_.pointerPress.Get();
    // Comparing handlers rather than graphics lets a press on a button's label and a release on
    // its icon count as a click. An object that took the press with only a pointer-down handler
    // gets none.
    if (press && data_.eligibleForClick &&
        FindHandler<PointerClickHandler>(HitObject(data_.position)) == press) {
        Execute<PointerClickHandler>(*press, data_, &PointerClickHandler::OnPointerClick);
    }
    if (data_.dragging)
        Send(data_.pointerDrag, &EndDragHandler::OnEndDrag);

    // Cleared last, so the handlers above can still read the drag state from the event data.
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.rawPointerPress.Reset();
    data_.pointerPress.Reset();
    data_.pointerDrag.Reset();
}

SceneObject* EventSystem::HitObject(Vec2 screen) {
    Graphic* top = RaycastTop(screen);
    SceneObject* object = top ? &top->Object() : nullptr;
    data_.pointerCurrentRaycast = object;
    // The answer is kept for IsPointerOverUI only when the tested point is the pointer's own; this
    // spares a second hit test in the same frame.
    if (screen == Input::MousePosition()) {
        overFrame_ = Time::FrameCount();
        overUI_ = object != nullptr;
    }
    return object;
}

bool EventSystem::IsPointerOverUI() {
    // Frame 0 stands for "no answer yet", so during that frame the test is run on every call.
    if (overFrame_ != Time::FrameCount() || overFrame_ == 0) {
        overUI_ = RaycastTop(Input::MousePosition()) != nullptr;
        overFrame_ = Time::FrameCount();
    }
    return overUI_;
}

bool EventSystem::IsPointerOverUI(Vec2 screen) {
    return RaycastTop(screen) != nullptr;
}

Graphic* EventSystem::RaycastTop(Vec2 screen) {
    RaycastAll(screen, hits_);
    return hits_.empty() ? nullptr : hits_.front();
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<Graphic*>& hits) {
    hits.clear();
    const std::vector<Canvas*>& canvases = Canvas::RootCanvases();
    for (size_t i = canvases.size(); i-- > 0;) {
        const Canvas& canvas = *canvases[i];
        if (canvas.RenderMode() == CanvasRenderMode::ScreenSpace) {
            CollectHits(canvas.GetNode(), screen, hits);
        }
    }
}

void EventSystem::CollectHits(const Node& node, Vec2 screen, std::vector<Graphic*>& hits) {
    const SceneObject& object = node.Object();
    if (!object.ActiveInHierarchy())
        return;
    Graphic* graphic = nullptr;
    // A blocking group or mask may come after the graphic in the component list, so the graphic is
    // only remembered here and tested once the loop has let the object through. With several
    // raycast targets on one object, the last counts.
    for (const auto& owned : object.Components()) {
        Component* component = owned.get();
        if (!component->IsActiveAndEnabled())
            continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
            if (!group->BlocksRaycasts())
                return;
        } else if (const auto* mask = dynamic_cast<const RectMask*>(component)) {
            if (!mask->ContainsScreenPoint(screen))
                return;
        } else if (auto* candidate = dynamic_cast<Graphic*>(component)) {
            if (candidate->RaycastTarget())
                graphic = candidate;
        }
    }
    const std::vector<Node*>& children = node.Children();
    // Children are visited even when the point is outside this object's rectangle, so a child that
    // sticks out can still be hit.
    for (size_t i = children.size(); i-- > 0;) CollectHits(*children[i], screen, hits);
    if (graphic && graphic->ContainsScreenPoint(screen))
        hits.push_back(graphic);
}

void EventSystem::Reset() {
    // A press in progress is dropped silently: no pointer-up or end-drag is sent.
    data_ = PointerEventData{};
    hits_.clear();
    dragThreshold_ = kDefaultDragThreshold;
    overFrame_ = 0;
    overUI_ = false;
    pressed_ = false;
    Canvas::ForgetAll();
}

}  // namespace engine
