#pragma once
// Owns and steps every value animation.
//
// Requirements: a frame with any number of running animations allocates
// nothing; animations are named by small value handles that stay harmless
// after the animation is gone; an animation whose target is destroyed ends
// without touching it; callbacks may create, kill or complete animations,
// including their own.
//
// Storage: slots in fixed blocks that never move (a callback runs in place
// while others are created), reused through a free list. `roots_` lists the
// stepped animations in creation order, so of two animations writing one
// property the later wins. Killing only marks a slot: it is reclaimed after
// the pass, when no callback of it can be running.
//
// Timing: an animation advances from the frame after the one it was made in,
// so it ends `delay + duration` seconds after its creation on its clock, as a
// routine's Wait would. It reads its start value when its delay has passed.
// A sequence is one timeline: each frame its children are placed at the
// sequence's time in start order, then the completions and callbacks that
// became due run in the order of their times.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/FrameSystem.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class TweenSystem final : public FrameSystem {
public:
    // The one system; registered in FramePhase::Animations on first use.
    static TweenSystem& Instance();
    ~TweenSystem() override;

    // Advances every running animation by its clock's frame time. Frame loop only.
    void Step() override;
    // Drops every animation without running a callback; old handles go null.
    void Reset() override;

    // A new running animation of `target` towards `to` over `duration` seconds (negative: 0).
    TweenHandle Create(TweenTarget target, const Vec3& to, float duration);
    // A new, empty sequence; it runs (and ends at once when still empty) from the next frame.
    TweenHandle CreateSequence();
    // The slot of a live animation, sequence or child of a sequence; nullptr for stale handles.
    TweenSlot* Find(TweenHandle handle);

    // Places the not yet started animation `child` on `sequence`'s timeline at `time` seconds;
    // from then on the sequence drives it.
    void Insert(TweenHandle sequence, double time, TweenHandle child);
    void InsertCallback(TweenHandle sequence, double time, std::function<void()> callback);
    void AppendInterval(TweenHandle sequence, double seconds);
    // Length of a sequence's timeline: its last child's or interval's end. 0 for others.
    double SequenceDuration(TweenHandle sequence);

    // Ends a running animation or sequence; with `complete` it first jumps to its end (an
    // endless one to the end of a forward pass) and runs due callbacks and its completion.
    void Kill(TweenHandle handle, bool complete);
    // Writes the start values back, puts the animation at its beginning (delay included) and
    // pauses it. Values of children that have not started are left alone.
    void Rewind(TweenHandle handle);
    void SetPaused(TweenHandle handle, bool paused);
    // Kills the animations and sequences that drive `object` or are linked to it; their count.
    int KillAll(const SceneObject& object, bool complete);

    // Running animations and sequences (not counting the children of sequences).
    size_t ActiveCount() const;
    // Makes room for `slots` animations so that creating them later allocates nothing.
    void Reserve(size_t slots);

private:
    static constexpr size_t kBlockSize = 256;
    using Block = std::array<TweenSlot, kBlockSize>;

    TweenSystem() = default;

    TweenSlot& At(uint32_t index) { return (*blocks_[index / kBlockSize])[index % kBlockSize]; }
    size_t Capacity() const { return blocks_.size() * kBlockSize; }
    TweenHandle HandleOf(uint32_t index) { return {index, At(index).generation}; }
    uint32_t NewSlot(TweenSlot::Kind kind);
    void AddRoot(uint32_t index);
    uint32_t FindRoot(TweenHandle handle);
    uint32_t FindSequence(TweenHandle handle);
    void Link(uint32_t sequence, uint32_t child, double time);

    void StepRoot(uint32_t index, uint64_t frame);
    bool Seek(uint32_t index, double time);
    bool SeekSequence(uint32_t index, double time);
    void SeekTween(TweenSlot& slot, double time);
    Vec3 ValueAt(const TweenSlot& slot, double time) const;
    void Begin(TweenSlot& slot);
    uint32_t NextDue(uint32_t sequence, double time);
    double Span(uint32_t index);
    bool TargetsAlive(const TweenSlot& slot);
    bool Touches(uint32_t index, const SceneObject& object);

    void Complete(uint32_t index);
    void Finish(uint32_t index);
    void MarkDying(uint32_t index);
    void RewindChildren(uint32_t child);
    void Reclaim();

    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> roots_;
    std::vector<uint32_t> dying_;
    bool rootsChanged_ = false;  // roots_ holds dead entries or children to compact away
};

}  // namespace engine
