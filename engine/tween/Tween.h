#pragma once
// Value animations: the entry points that make them and the controls that end
// them. Each animation goes from its target's value at the moment it starts
// (after its delay; SetFrom overrides) to `to`, over `duration` seconds of
// scaled game time, with kDefaultEase, and reports through the handle's
// settings (TweenHandle.h). Animations run whether or not their object is
// active, and end silently once their target object or canvas group is
// destroyed (or marked for destruction). Destruction of an ancestor is seen
// once it is applied, at the end of the frame.
//
//   pop_ = Tween::Scale(body, 1.2f, 0.06f).SetLoops(2, LoopType::Yoyo);
//   Tween::Rewind(pop_);  Tween::Kill(pop_);   // back to the old scale, no completion
//   co_await Tween::WaitForEnd(Tween::Scale(body, 1.0f, 0.25f).SetEase(Ease::OutBack));
//
// Main thread only. Every control takes any handle, stale or null included.
#include <functional>

#include "engine/math/Types.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Node;

class Tween {
public:
    Tween() = delete;

    // The node's local scale: uniformly to (to, to, to), or per axis.
    static TweenHandle Scale(Node& node, float to, float duration);
    static TweenHandle Scale(Node& node, const Vec3& to, float duration);
    // The node's world position.
    static TweenHandle Move(Node& node, const Vec3& to, float duration);
    // The node's local position, or one axis of it (the others stay free for other writers).
    static TweenHandle LocalMove(Node& node, const Vec3& to, float duration);
    static TweenHandle LocalMoveX(Node& node, float to, float duration);
    static TweenHandle LocalMoveY(Node& node, float to, float duration);
    static TweenHandle LocalMoveZ(Node& node, float to, float duration);
    // The group's alpha (which the group keeps within [0, 1]).
    static TweenHandle Fade(CanvasGroup& group, float to, float duration);
    // Any float, through accessors; give it a SetLink when they point into an object.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter,
                          float to, float duration);

    // Ends an animation or sequence. With `complete` it first jumps to its end value (an
    // endless one: the end of a forward pass; a yoyo of even passes: its start value), runs the
    // sequence callbacks still due and then its completion, once.
    static void Kill(TweenHandle tween, bool complete = false);
    // Writes back the values the animation started from and holds it at its beginning, paused:
    // Play restarts it (delay included), Kill ends it without completion.
    static void Rewind(TweenHandle tween);
    static void Pause(TweenHandle tween);
    static void Play(TweenHandle tween);
    // True from creation until the animation ends, is killed or its target is destroyed; also
    // while paused or waiting out its delay. False inside its own completion. An animation
    // inside a sequence is active until it reaches its end or its sequence ends.
    static bool IsActive(TweenHandle tween);
    // Kills every animation and sequence that drives this node or is linked to its object;
    // returns how many.
    static int KillAll(Node& node, bool complete = false);

    // For routines: `co_await Tween::WaitForEnd(handle)` resumes in the first frame after the
    // animation is no longer active. Waits forever on a paused animation.
    static auto WaitForEnd(TweenHandle tween) {
        return Until([tween] { return !IsActive(tween); });
    }
};

}  // namespace engine
