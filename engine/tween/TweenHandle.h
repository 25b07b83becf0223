#pragma once
// A small value that names one value animation (or sequence) in the tween
// pool: slot index plus generation. It never owns anything: once the
// animation finishes or is killed the generation moves on, and every use of
// the old handle is a harmless no-op. Default-constructed handles are null.
//
// The setters configure the animation and return the handle, so that calls
// chain: Tween::Scale(node, 1.2f, 0.06f).SetLoops(2, LoopType::Yoyo).OnComplete(fn).
// They are meant for the frame the animation is made in; a later change applies from the next
// step on.
#include <cstdint>
#include <functional>

#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class SceneObject;

class TweenHandle {
public:
    TweenHandle() = default;

    // The easing curve; kDefaultEase when never set. Not for sequences.
    TweenHandle SetEase(Ease ease) const;
    // Seconds to wait before the animation starts and reads its start value; counted on the same
    // clock as the animation. Inside a sequence it shifts the animation along the timeline.
    TweenHandle SetDelay(float seconds) const;
    // Plays `count` passes (-1: forever; 0 counts as 1). Not for sequences; an endless animation
    // put into a sequence plays once.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Runs on unscaled real time, unaffected by the time scale. Inside a sequence the sequence's
    // clock rules.
    TweenHandle SetUnscaled(bool unscaled = true) const;
    // Starts from `from` instead of the target's value at the start (applied when it starts,
    // after the delay). The float form sets all three components of a vector property.
    TweenHandle SetFrom(float from) const;
    TweenHandle SetFrom(const Vec3& from) const;
    // Ends the animation silently (no completion) once `owner` is destroyed; for animations of
    // plain floats and for sequences whose callbacks belong to an object.
    TweenHandle SetLink(SceneObject& owner) const;
    // Runs once when the animation reaches its end or is killed with completion, after the end
    // value is written. Not when it is killed plainly or its target is destroyed. The handle is
    // already inactive while the action runs.
    TweenHandle OnComplete(std::function<void()> action) const;

    bool IsNull() const { return generation_ == 0; }
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenSystem;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 = null
};

}  // namespace engine
