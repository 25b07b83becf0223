#pragma once
// A scroll view: the content RectNode moves inside the viewport RectNode (the scroll view's own
// by default) when the pointer drags anywhere on the view, on the enabled axes.
//
// All geometry is measured in the viewport's local space. The content's bounds there are at
// least the viewport's size (a smaller content is padded about its pivot), so it scrolls only
// when it is larger. The normalized position per axis is 0 when the content's lower-left edge
// is at the view's lower-left edge and 1 at the upper-right one (a vertical list starts at 1,
// its top).
//
// Movement: Unrestricted lets the content go anywhere; Elastic lets a drag pull it past the
// edges with growing resistance and springs it back over `elasticity` seconds after release;
// Clamped keeps it inside. With inertia a released content keeps the velocity of the drag and
// slows by DecelerationRate per second. Time is real time: scrolling keeps its pace at any
// game speed.
//
// OnValueChanged reports the normalized position in each frame in which the content moved or
// the bounds changed, whoever moved it. Scroll bars, when set, follow the position and size of
// the view, and dragging them scrolls the view.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/InitializePotentialDragHandler.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class RectNode;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    // The moving rectangle (nullptr: the view does nothing). It must outlive the scroll view or
    // be cleared; the same holds for the viewport.
    RectNode* Content() const { return content_; }
    void SetContent(RectNode* content) { content_ = content; }
    // The visible window; nullptr means the scroll view's own RectNode.
    RectNode* Viewport() const { return viewport_; }
    void SetViewport(RectNode* viewport) { viewport_ = viewport; }

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }

    ScrollMovement MovementType() const { return movement_; }
    void SetMovementType(ScrollMovement movement) { movement_ = movement; }
    // Seconds an elastic spring-back takes, about; at least 0.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds > 0.0f ? seconds : 0.0f; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // Share of the velocity left after one second, in [0, 1].
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate);

    // Viewport units per second.
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedOn(0, position); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedOn(1, position); }

    Scrollbar* HorizontalScrollbar() const { return bars_[0].Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar) { SetScrollbar(0, bar); }
    Scrollbar* VerticalScrollbar() const { return bars_[1].Get(); }
    void SetVerticalScrollbar(Scrollbar* bar) { SetScrollbar(1, bar); }

    Event<Vec2>& OnValueChanged() { return onValueChanged_; }

    // The content's position (its Node's origin) in the viewport's local space.
    Vec2 ContentPosition() const;
    // Moves the content so that its Node's origin is at `position` (viewport local space), on
    // the enabled axes only.
    void SetContentPosition(Vec2 position);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnLateFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Bounds {
        Vec2 min{0.0f};
        Vec2 max{0.0f};
        Vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    RectNode& View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds(const Bounds& view) const;
    bool Scrolls(int axis) const { return axis == 0 ? horizontal_ : vertical_; }
    // How far the content must move to stay inside the view after moving by `delta`.
    Vec2 CalculateOffset(Vec2 delta, const Bounds& view, const Bounds& content) const;
    Vec2 CalculateOffset(Vec2 delta) const;
    static Vec2 Normalized(const Bounds& view, const Bounds& content);
    void Glide(Vec2 offset, float dt, const Bounds& view, const Bounds& content);
    void SetNormalizedOn(int axis, float position);
    void SetScrollbar(int axis, Scrollbar* bar);
    void UpdateScrollbars(const Bounds& view, const Bounds& content);

    Event<Vec2> onValueChanged_;
    RectNode* content_ = nullptr;
    RectNode* viewport_ = nullptr;
    Handle<Scrollbar> bars_[2];
    ListenerId barListeners_[2];
    Vec2 velocity_{0.0f};
    Vec2 pointerStart_{0.0f};  // pointer at drag start, viewport local
    Vec2 contentStart_{0.0f};  // content position at drag start
    Vec2 prevPosition_{0.0f};
    Bounds prevView_;
    Bounds prevContent_;
    float elasticity_ = 0.1f;
    float decelerationRate_ = 0.135f;
    ScrollMovement movement_ = ScrollMovement::Elastic;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;
    bool dragging_ = false;
    bool reported_ = false;  // the prev* values hold a reported state
};

}  // namespace engine
