#pragma once
// A timeline of value animations and callbacks that plays as one animation:
//
//   Sequence::Create()
//       .Insert(0.0f, Tween::Move(icon, target, 0.6f).SetEase(Ease::InQuad))
//       .Insert(0.45f, Tween::Scale(icon, 0.5f, 0.05f).SetEase(Ease::InQuad))
//       .OnComplete(arrived);
//
// Like TweenHandle it is a small value naming a pool slot; every call on a
// finished or killed sequence does nothing. It converts to TweenHandle for
// Tween::Kill, Rewind, IsActive and the other controls. Animations given to
// it must be fresh (made this frame) and belong to it from then on: control
// them through the sequence. Each child reads its start value when the
// timeline reaches it. The sequence's own clock (scaled or not) drives all.
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

class SceneObject;

class Sequence {
public:
    Sequence() = default;  // null
    // An empty sequence, running from the next frame; fill it in the frame it is made.
    static Sequence Create();

    // At the current end of the timeline (the latest end of a child or an interval).
    Sequence Append(TweenHandle tween) const;
    // At `time` seconds from the sequence's start; the end of the timeline moves only if the
    // animation ends later.
    Sequence Insert(float time, TweenHandle tween) const;
    // Moves the end of the timeline `seconds` on.
    Sequence AppendInterval(float seconds) const;
    // Callbacks run when the timeline reaches their time; in one frame, in the order of their
    // times with the children's completions.
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float time, std::function<void()> callback) const;

    // As on TweenHandle.
    Sequence SetDelay(float seconds) const;
    Sequence SetUnscaled(bool unscaled = true) const;
    Sequence SetLink(SceneObject& owner) const;
    Sequence OnComplete(std::function<void()> action) const;

    // Seconds from the start to the end of the timeline (without the delay).
    float Duration() const;
    TweenHandle Handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }  // NOLINT: a sequence is an animation

private:
    explicit Sequence(TweenHandle handle) : handle_(handle) {}

    TweenHandle handle_;
};

}  // namespace engine
