/*
 * Moves a content rectangle behind a viewport by turning drags, inertia and scroll bar input into
 * one content position in the viewport's local space, which SetContentPosition alone writes to the
 * node. The drag handlers place the content at once, while OnLateFrame glides or springs a
 * released content, measures the drag's speed and reports changes. CalculateOffset gives both
 * paths the correction that brings the content back to an edge. The velocity carries a drag into
 * the glide and is also the state of the spring between frames.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectNode.h"

namespace engine {

namespace {

// Edges closer than this (viewport units) count as touching: no offset, no jitter.
constexpr float kEdgeTolerance = 0.001f;
// Below this speed (viewport units per second) a gliding content stops.
constexpr float kRestSpeed = 1.0f;
// Pull of the finger when dragging past an edge: 1 for no resistance at all.
constexpr float kRubberStiffness = 0.55f;

// How far a content pulled `overStretch` past an edge is drawn past it: less and less the
// further it is pulled, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    // With a view of 100 and a pull of 100 this gives (1 - 1 / 1.55) * 100, about 35.5 units. The
    // pull grows without limit but the result only approaches 100.
    const float drawn =
        (1.0f - 1.0f / (std::abs(overStretch) * kRubberStiffness / viewSize + 1.0f)) * viewSize;
    return overStretch < 0.0f ? -drawn : drawn;
}

// A critically damped spring from `current` towards `target`, reaching it in about
// `smoothTime` seconds; `velocity` is its state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // An elasticity of 0 is allowed, so the floor keeps the division below finite.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // overshot: land on the target
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace

void ScrollRect::SetDecelerationRate(float rate) {
    // A rate above 1 would make a glide gain speed, and a negative one has no real power for the
    // fractional exponent used in Glide.
    decelerationRate_ = std::clamp(rate, 0.0f, 1.0f);
}

RectNode& ScrollRect::View() const {
    if (viewport_)
        return *viewport_;
    RectNode* own = GetComponent<RectNode>();
    assert(own && "ScrollRect needs a viewport: set one or give its object a RectNode");
    return *own;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect rect = View().LocalRect();
    return {rect.Min(), rect.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds(const Bounds& view) const {
    if (!content_)
        return {};
    // The corners go through world space because the content need not be a direct child of the
    // viewport. Taking the minimum and maximum over them gives an upright box even for a rotated
    // content.
    const Mat4 toView = View().GetNode().WorldToLocal();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Bounds bounds{Vec2(kInfinity), Vec2(-kInfinity)};
    for (const Vec3& corner : content_->WorldCorners()) {
        const Vec2 point(toView * Vec4(corner, 1.0f));
        bounds.min = glm::min(bounds.min, point);
        bounds.max = glm::max(bounds.max, point);
    }
    // A content smaller than the view is padded about its pivot: it does not scroll.
    const Vec2 excess = glm::max(view.Size() - bounds.Size(), Vec2(0.0f));
    // A content 60 wide with pivot 0.25 in a view of 100 has an excess of 40, so it grows by 10 on
    // the low side and 30 on the high side.
    bounds.min -= excess * content_->Pivot();
    bounds.max += excess * (Vec2(1.0f) - content_->Pivot());
    return bounds;
}

Vec2 ScrollRect::ContentPosition() const {
    if (!content_)
        return Vec2(0.0f);
    return Vec2(View().GetNode().InverseTransformPoint(content_->GetNode().Position()));
}

void ScrollRect::SetContentPosition(Vec2 position) {
    if (!content_)
        return;
    const Node& view = View().GetNode();
    const Vec3 current = view.InverseTransformPoint(content_->GetNode().Position());
    // Starting from the current point keeps the depth and any disabled axis as they are.
    Vec3 target = current;
    if (horizontal_)
        target.x = position.x;
    if (vertical_)
        target.y = position.y;
    if (target == current)
        return;
    content_->GetNode().SetPosition(view.TransformPoint(target));
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    const Bounds view = ViewBounds();
    return CalculateOffset(delta, view, ContentBounds(view));
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta, const Bounds& view, const Bounds& content) const {
    Vec2 offset(0.0f);
    if (movement_ == ScrollMovement::Unrestricted || !content_)
        return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis))
            continue;
        // With a view of 0..100, a content of -50..150 and a delta of 70, the low edge would land
        // at 20, so the offset is -20. The content is at least as large as the view, so a gap can
        // open on one side only and the first match is enough.
        const float toMin = view.min[axis] - (content.min[axis] + delta[axis]);
        const float toMax = view.max[axis] - (content.max[axis] + delta[axis]);
        if (toMin < -kEdgeTolerance) {
            offset[axis] = toMin;
        } else if (toMax > kEdgeTolerance) {
            offset[axis] = toMax;
        }
    }
    return offset;
}

Vec2 ScrollRect::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    return Normalized(view, ContentBounds(view));
}

Vec2 ScrollRect::Normalized(const Bounds& view, const Bounds& content) {
    Vec2 normalized;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.Size()[axis] - view.Size()[axis];
        const float shown = view.min[axis] - content.min[axis];
        // A view of 0..100 over a content of -50..150 hides 100 and has 50 below it, giving 0.5.
        // When nothing is hidden there is no range to divide by, so the result falls to one of the
        // ends. It is not clamped: a content pulled past an edge reads below 0 or above 1.
        normalized[axis] = hidden <= 0.0f ? (shown > 0.0f ? 1.0f : 0.0f) : shown / hidden;
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedOn(0, position.x);
    SetNormalizedOn(1, position.y);
}

void ScrollRect::SetNormalizedOn(int axis, float position) {
    if (!content_ || !Scrolls(axis))
        return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds(view);
    const float hidden = content.Size()[axis] - view.Size()[axis];
    // The inverse of Normalized. For the same 0..100 view and -50..150 content, position 1 gives 0
    // - 100 + 50 = -50, which moves the content to -100..100 with its upper edges aligned.
    const float shift = view.min[axis] - position * hidden - content.min[axis];
    if (std::abs(shift) <= kEdgeTolerance)
        return;
    Vec2 moved = ContentPosition();
    moved[axis] += shift;
    SetContentPosition(moved);
}

void ScrollRect::SetScrollbar(int axis, Scrollbar* bar) {
    // The old listener must go first, since its id is overwritten below and would then be lost.
    // The handle yields null if the old bar no longer exists.
    const auto index = static_cast<size_t>(axis);
    if (Scrollbar* old = bars_[index].Get())
        old->OnValueChanged().Remove(barListeners_[index]);
    bars_[index] = bar;
    barListeners_[index] = {};
    if (bar) {
        // The listener captures this scroll view, so it has to be removed before the view goes
        // away; OnDestroyed does that.
        barListeners_[index] =
            bar->OnValueChanged().Add([this, axis](float value) { SetNormalizedOn(axis, value); });
        reported_ = false;  // bring the new bar up to date in the next frame
    }
}

void ScrollRect::UpdateScrollbars(const Bounds& view, const Bounds& content) {
    const Vec2 normalized = Normalized(view, content);
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars_[static_cast<size_t>(axis)].Get();
        if (!bar)
            continue;
        const float length = content.Size()[axis];
        // A content of 400 in a view of 100 gives a handle a quarter of the track long.
        bar->SetSize(length > 0.0f ? view.Size()[axis] / length : 1.0f);
        // Notifying here would feed the bar's clamped value back into SetNormalizedOn and snap a
        // content stretched past its edge back to it.
        bar->SetValueWithoutNotify(normalized[axis]);
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!content_)
        return;
    Vec2 local;
    if (!View().ScreenPointToLocalPoint(eventData.position, local))
        return;
    // Both starting points are taken in viewport space, and the drag counts as begun only once the
    // pointer could be converted. Otherwise OnDrag ignores the moves that follow.
    pointerStart_ = local;
    contentStart_ = ContentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Vec2 local;
    if (!dragging_ || !View().ScreenPointToLocalPoint(eventData.position, local))
        return;
    // Measured from the start of the drag rather than added up per event, so resistance at an edge
    // leaves no drift when the finger returns.
    Vec2 position = contentStart_ + (local - pointerStart_);
    const Vec2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    if (movement_ == ScrollMovement::Elastic) {
        const Vec2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            // The offset points back inside and has already put the content on the edge;
            // subtracting its damped form moves it out again. An offset of -100 in a view of 100
            // leaves it about 35.5 past the edge.
            if (offset[axis] != 0.0f)
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging_ = false;
}

void ScrollRect::OnLateFrame() {
    if (!content_)
        return;
    const float dt = Time::UnscaledDeltaTime();
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds(view);
    if (!dragging_ && dt > 0.0f) {
        const Vec2 offset = CalculateOffset(Vec2(0.0f), view, content);
        if (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f)) {
            Glide(offset, dt, view, content);
            // Glide moved the content, so the bounds taken before it are stale for the comparison
            // and report below.
            content = ContentBounds(view);
        }
    }
    const Vec2 position = ContentPosition();
    if (dragging_ && inertia_ && dt > 0.0f) {
        const Vec2 dragVelocity = (position - prevPosition_) / dt;
        // Blends towards the newest speed to even out jitter: a frame of 0.02 s takes 20% of the
        // difference, one of 0.1 s or more takes all of it. Holding the finger still drains the
        // speed, so a release after a pause does not fling.
        velocity_ += (dragVelocity - velocity_) * std::min(dt * 10.0f, 1.0f);
    }
    if (!reported_ || position != prevPosition_ || view != prevView_ || content != prevContent_) {
        // Set before the event, so a listener that attaches a new bar can clear it again and get
        // another update in the next frame.
        reported_ = true;
        prevPosition_ = position;
        prevView_ = view;
        prevContent_ = content;
        UpdateScrollbars(view, content);
        onValueChanged_.Invoke(Normalized(view, content));
    }
}

void ScrollRect::Glide(Vec2 offset, float dt, const Bounds& view, const Bounds& content) {
    const Vec2 start = ContentPosition();
    Vec2 position = start;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = velocity_[axis];
        if (movement_ == ScrollMovement::Elastic && offset[axis] != 0.0f) {
            // The spring takes over the glide's speed, so a fling runs past the edge and is drawn
            // back without a jolt.
            position[axis] =
                SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
        } else if (inertia_) {
            // Raising the rate to the frame time makes the slowdown independent of the frame rate:
            // at 0.135, a speed of 1000 is 135 after one second, in however many steps.
            speed *= std::pow(decelerationRate_, dt);
            if (std::abs(speed) < kRestSpeed)
                speed = 0.0f;
            position[axis] += speed * dt;
        } else {
            speed = 0.0f;
        }
    }
    if (movement_ == ScrollMovement::Clamped) {
        // The bounds were taken before this move, so the step is passed as the delta. This also
        // pulls in a content that already lay outside, even with inertia off.
        position += CalculateOffset(position - start, view, content);
    }
    SetContentPosition(position);
}

void ScrollRect::OnDisabled() {
    // A drag cut short might get no end event, and a flag left set would keep OnLateFrame from
    // gliding.
    dragging_ = false;
    StopMovement();
}

void ScrollRect::OnDestroyed() {
    SetScrollbar(0, nullptr);
    SetScrollbar(1, nullptr);
}

}  // namespace engine
