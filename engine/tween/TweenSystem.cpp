/*
 * Advances pooled animation slots once a frame and recycles those that ended. Step walks the
 * roots; StepRoot adds the frame time and hands the time past the delay to Seek, which writes one
 * value or places a whole sequence, and Finish runs the completion when the end is reached. Kill
 * with completion takes the same path with an infinite time. Ending a slot bumps its generation
 * and queues it in `dying_`; Reclaim, called from Step and Reset, then frees it and compacts
 * `roots_`. Until then indices and slot references stay valid, which callbacks that kill or create
 * animations rely on.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

#include "engine/time/Time.h"
#include "engine/tween/Easing.h"

namespace engine {

namespace {

constexpr uint32_t kNone = TweenSlot::kNone;
constexpr double kForever = std::numeric_limits<double>::infinity();

// Skips 0 when the counter wraps, because a handle with generation 0 counts as null.
uint32_t NextGeneration(uint32_t generation) {
    return generation + 1 == 0 ? 1 : generation + 1;
}

// Interpolation that is exact at both ends, so k = 0 and k = 1 give `from` and `to` to the bit.
Vec3 Mix(const Vec3& from, const Vec3& to, float k) {
    return from * (1.0f - k) + to * k;
}

}  // namespace

TweenSystem& TweenSystem::Instance() {
    static TweenSystem instance;
    static const bool registered = (FrameSystems::Register(FramePhase::Animations, instance), true);
    (void)registered;
    return instance;
}

TweenSystem::~TweenSystem() {
    FrameSystems::Unregister(*this);
}

// --- pool -----------------------------------------------------------------------------------

void TweenSystem::Reserve(size_t slots) {
    // Grows by whole blocks: asking for 300 slots gives 512. `blocks_` holds pointers, so when it
    // reallocates the slots stay where they are and a TweenSlot& held by a caller remains valid.
    while (Capacity() < slots) {
        const auto first = static_cast<uint32_t>(Capacity());
        blocks_.push_back(std::make_unique<Block>());
        // Pushed high to low so that the lowest free index is taken first.
        for (uint32_t i = kBlockSize; i-- > 0;) free_.push_back(first + i);
    }
    // A slot is listed at most once in each of these, so capacity for all slots means that
    // starting and ending animations does not reallocate them.
    roots_.reserve(Capacity());
    dying_.reserve(Capacity());
}

uint32_t TweenSystem::NewSlot(TweenSlot::Kind kind) {
    if (free_.empty())
        Reserve(Capacity() + kBlockSize);
    const uint32_t index = free_.back();
    free_.pop_back();
    TweenSlot& slot = At(index);
    slot.state = TweenSlot::State::Live;
    slot.kind = kind;
    // StepRoot compares this with the current frame to leave a new animation alone until the next
    // one.
    slot.createdFrame = Time::FrameCount();
    return index;
}

void TweenSystem::AddRoot(uint32_t index) {
    roots_.push_back(index);
}

TweenSlot* TweenSystem::Find(TweenHandle handle) {
    if (handle.IsNull() || handle.index_ >= Capacity())
        return nullptr;
    TweenSlot& slot = At(handle.index_);
    if (slot.generation != handle.generation_ || slot.state != TweenSlot::State::Live) {
        return nullptr;
    }
    return &slot;
}

uint32_t TweenSystem::FindRoot(TweenHandle handle) {
    const TweenSlot* slot = Find(handle);
    if (!slot)
        return kNone;
    assert(slot->parent == kNone &&
           "an animation inside a sequence is driven by the sequence: "
           "pass the sequence's handle instead");
    // With asserts compiled out, a child's handle gives kNone, so Kill, Rewind and SetPaused
    // ignore it rather than act behind the sequence's back.
    return slot->parent == kNone ? handle.index_ : kNone;
}

uint32_t TweenSystem::FindSequence(TweenHandle handle) {
    const TweenSlot* slot = Find(handle);
    assert((!slot || slot->kind == TweenSlot::Kind::Sequence) &&
           "this handle is not a sequence: make one with Sequence::Create()");
    return slot && slot->kind == TweenSlot::Kind::Sequence ? handle.index_ : kNone;
}

size_t TweenSystem::ActiveCount() const {
    size_t count = 0;
    for (const auto& block : blocks_) {
        for (const TweenSlot& slot : *block) {
            count += slot.state == TweenSlot::State::Live && slot.parent == kNone ? 1 : 0;
        }
    }
    return count;
}

// --- creation -------------------------------------------------------------------------------

TweenHandle TweenSystem::Create(TweenTarget target, const Vec3& to, float duration) {
    const uint32_t index = NewSlot(TweenSlot::Kind::Tween);
    TweenSlot& slot = At(index);
    slot.target = std::move(target);
    slot.to = to;
    slot.duration = std::max(duration, 0.0f);
    AddRoot(index);
    return HandleOf(index);
}

TweenHandle TweenSystem::CreateSequence() {
    const uint32_t index = NewSlot(TweenSlot::Kind::Sequence);
    AddRoot(index);
    return HandleOf(index);
}

void TweenSystem::Insert(TweenHandle sequence, double time, TweenHandle child) {
    const uint32_t parent = FindSequence(sequence);
    TweenSlot* slot = Find(child);
    // `elapsed` is tested as well as `started`: an animation still waiting out its delay has not
    // started, but its clock has already moved.
    const bool insertable = slot && slot->kind == TweenSlot::Kind::Tween && slot->parent == kNone &&
                            !slot->started && slot->elapsed == 0.0;
    assert((!slot || insertable) &&
           "Sequence::Insert takes a plain animation made this frame, not yet started, not "
           "already in a sequence");
    if (parent == kNone || !insertable)
        return;
    if (slot->loops < 0)
        slot->loops = 1;  // a timeline needs an end
    // The child's index stays in `roots_` until Reclaim compacts the list; meanwhile StepRoot
    // skips it because `parent` is set.
    Link(parent, child.index_, time);
    rootsChanged_ = true;
}

void TweenSystem::InsertCallback(TweenHandle sequence, double time,
                                 std::function<void()> callback) {
    const uint32_t parent = FindSequence(sequence);
    if (parent == kNone)
        return;
    // Not added to `roots_`: a callback has no clock of its own and is run by SeekSequence when
    // its time is due.
    const uint32_t index = NewSlot(TweenSlot::Kind::Callback);
    At(index).onComplete = std::move(callback);
    Link(parent, index, time);
}

void TweenSystem::AppendInterval(TweenHandle sequence, double seconds) {
    const uint32_t index = FindSequence(sequence);
    if (index == kNone)
        return;
    // Measured from the current end of the timeline: with children ending at 2.0, an interval of
    // 0.5 gives 2.5, and a child appended later at that time leaves a gap. Negative seconds add
    // nothing.
    At(index).intervalEnd = Span(index) + std::max(seconds, 0.0);
}

double TweenSystem::SequenceDuration(TweenHandle sequence) {
    const TweenSlot* slot = Find(sequence);
    return slot && slot->kind == TweenSlot::Kind::Sequence ? Span(sequence.index_) : 0.0;
}

// Children stay sorted by start time; equal times keep insertion order.
void TweenSystem::Link(uint32_t sequence, uint32_t child, double time) {
    TweenSlot& slot = At(child);
    slot.parent = sequence;
    slot.startTime = std::max(time, 0.0);
    // Points at the link to be rewritten, either the head or some child's `nextSibling`, so
    // inserting in front needs no special case. The `<=` below walks past equal times, which keeps
    // insertion order.
    uint32_t* link = &At(sequence).firstChild;
    while (*link != kNone && At(*link).startTime <= slot.startTime) link = &At(*link).nextSibling;
    slot.nextSibling = *link;
    *link = child;
}

// --- stepping -------------------------------------------------------------------------------

void TweenSystem::Step() {
    const uint64_t frame = Time::FrameCount();
    // Animations created by callbacks during the pass wait for the next frame.
    const size_t count = roots_.size();
    // Read by index because a callback may add roots and reallocate the vector. Kills only mark
    // slots, so they do not shorten it.
    for (size_t i = 0; i < count; ++i) StepRoot(roots_[i], frame);
    Reclaim();
}

void TweenSystem::StepRoot(uint32_t index, uint64_t frame) {
    TweenSlot& slot = At(index);
    if (slot.state != TweenSlot::State::Live || slot.parent != kNone)
        return;
    // Tested before the pause check, so a paused animation also ends once its target is gone.
    if (!TargetsAlive(slot)) {
        MarkDying(index);
        return;
    }
    if (slot.paused || slot.createdFrame == frame)
        return;
    slot.elapsed += slot.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Time beyond the delay is kept: with a delay of 0.5 and `elapsed` going from 0.48 to 0.52,
    // the first value is taken at 0.02.
    const double time = slot.elapsed - slot.delay;
    if (time >= 0.0 && Seek(index, time))
        Finish(index);
}

// Places the animation `time` seconds past its start; true when that is its end.
bool TweenSystem::Seek(uint32_t index, double time) {
    TweenSlot& slot = At(index);
    if (!slot.started)
        Begin(slot);
    if (slot.kind == TweenSlot::Kind::Sequence)
        return SeekSequence(index, time);
    SeekTween(slot, time);
    return time >= slot.Span();
}

bool TweenSystem::SeekSequence(uint32_t index, double time) {
    // All values are placed before any completion runs, so callbacks see every child at this time.
    // Start order matters too: if one child ends at 1.0 and the next starts there on the same
    // property, at 1.02 the first writes its end value before the second reads it as its start.
    for (uint32_t c = At(index).firstChild; c != kNone; c = At(c).nextSibling) {
        TweenSlot& child = At(c);
        const double local = time - child.startTime - child.delay;
        if (child.finished || local < 0.0)
            continue;
        if (!child.started)
            Begin(child);
        SeekTween(child, local);
    }
    const uint32_t generation = At(index).generation;
    // Searched afresh after each callback, since a callback may insert children or end the
    // sequence.
    for (uint32_t due = NextDue(index, time); due != kNone; due = NextDue(index, time)) {
        TweenSlot& child = At(due);
        // Set before the call, so neither the next search nor a nested Kill with completion runs
        // this callback a second time.
        child.finished = true;
        if (child.onComplete)
            child.onComplete();
        // MarkDying changed the generation. Returning false keeps the caller from finishing a
        // sequence that has already ended.
        if (At(index).generation != generation)
            return false;  // a callback ended the sequence
    }
    return time >= Span(index);
}

void TweenSystem::SeekTween(TweenSlot& slot, double time) {
    if (slot.kind == TweenSlot::Kind::Tween)
        slot.target.Write(ValueAt(slot, time));
}

Vec3 TweenSystem::ValueAt(const TweenSlot& slot, double time) const {
    int64_t pass = 0;
    double fraction = 1.0;
    // Catches an infinite `time` and a zero duration before the division below. Two yoyo passes
    // end on pass 1, which runs backwards, so the result is `from`; an endless animation uses pass
    // 0 and ends at `to`.
    if (time >= slot.Span() || slot.duration <= 0.0f) {
        pass = slot.loops < 0 ? 0 : slot.loops - 1;  // the end of the last pass
    } else {
        // With a duration of 2 and three yoyo passes, time 2.5 gives 1.25: pass 1, fraction 0.25,
        // played backwards as t = 0.75.
        const double passes = time / slot.duration;
        pass = static_cast<int64_t>(passes);  // time >= 0: truncation is floor
        fraction = passes - pass;
        if (slot.loops > 0 && pass >= slot.loops) {  // rounding just below the end
            pass = slot.loops - 1;
            fraction = 1.0;
        }
    }
    const bool backwards = slot.loopType == LoopType::Yoyo && pass % 2 == 1;
    // Reversed before easing, so a backward pass retraces the forward curve instead of easing anew
    // from the other end.
    const auto t = static_cast<float>(backwards ? 1.0 - fraction : fraction);
    return Mix(slot.from, slot.to, Easing::Evaluate(slot.ease, t));
}

void TweenSystem::Begin(TweenSlot& slot) {
    slot.started = true;
    if (slot.kind == TweenSlot::Kind::Tween && !slot.hasFrom)
        slot.from = slot.target.Read();
}

// The unfinished child with the earliest end at or before `time`; ties go to the earlier start.
uint32_t TweenSystem::NextDue(uint32_t sequence, double time) {
    uint32_t best = kNone;
    double bestEnd = kForever;
    for (uint32_t c = At(sequence).firstChild; c != kNone; c = At(c).nextSibling) {
        const TweenSlot& child = At(c);
        const double end = child.EndTime();
        // The strict `<` keeps the first child found among equal ends, and the list is sorted by
        // start.
        if (!child.finished && end <= time && end < bestEnd) {
            best = c;
            bestEnd = end;
        }
    }
    return best;
}

double TweenSystem::Span(uint32_t index) {
    const TweenSlot& slot = At(index);
    if (slot.kind != TweenSlot::Kind::Sequence)
        return slot.Span();
    // An empty sequence without intervals has length 0, so it ends on its first step.
    double end = slot.intervalEnd;
    for (uint32_t c = slot.firstChild; c != kNone; c = At(c).nextSibling) {
        end = std::max(end, At(c).EndTime());
    }
    return end;
}

// A sequence's callbacks usually use its children's targets, so it ends with any of them.
bool TweenSystem::TargetsAlive(const TweenSlot& slot) {
    if (!slot.LinkAlive() || !slot.target.Alive())
        return false;
    for (uint32_t c = slot.firstChild; c != kNone; c = At(c).nextSibling) {
        if (!At(c).LinkAlive() || !At(c).target.Alive())
            return false;
    }
    return true;
}

bool TweenSystem::Touches(uint32_t index, const SceneObject& object) {
    const TweenSlot& slot = At(index);
    if (slot.target.Touches(object) || (slot.linked && slot.link.Get() == &object))
        return true;
    for (uint32_t c = slot.firstChild; c != kNone; c = At(c).nextSibling) {
        if (Touches(c, object))
            return true;
    }
    return false;
}

// --- ending ---------------------------------------------------------------------------------

void TweenSystem::Kill(TweenHandle handle, bool complete) {
    const uint32_t index = FindRoot(handle);
    if (index == kNone)
        return;
    // With a destroyed target there is nothing to jump to the end, so the request falls back to a
    // plain kill without completion.
    if (complete && TargetsAlive(At(index))) {
        Complete(index);
    } else {
        MarkDying(index);
    }
}

void TweenSystem::Complete(uint32_t index) {
    const uint32_t generation = At(index).generation;
    // An infinite time skips whatever is left of the delay, and Seek still takes the start value
    // if the animation had not begun. The generation is compared because a callback run inside
    // Seek may have killed this animation already.
    if (Seek(index, kForever) && At(index).generation == generation)
        Finish(index);
}

void TweenSystem::Finish(uint32_t index) {
    // Marked before the action runs, so a Kill of its own handle from inside finds nothing and
    // cannot run the completion again.
    MarkDying(index);
    // In place: the slot is not reclaimed before the pass ends, so the action may kill or
    // create animations freely.
    TweenSlot& slot = At(index);
    if (slot.onComplete)
        slot.onComplete();
}

void TweenSystem::MarkDying(uint32_t index) {
    TweenSlot& slot = At(index);
    // Makes repeated calls harmless. A slot queued twice would enter the free list twice and be
    // handed to two animations.
    if (slot.state != TweenSlot::State::Live)
        return;
    slot.state = TweenSlot::State::Dying;
    slot.generation = NextGeneration(slot.generation);
    dying_.push_back(index);
    rootsChanged_ = true;
    for (uint32_t c = slot.firstChild; c != kNone; c = At(c).nextSibling) MarkDying(c);
}

void TweenSystem::Rewind(TweenHandle handle) {
    const uint32_t index = FindRoot(handle);
    if (index == kNone)
        return;
    TweenSlot& slot = At(index);
    if (!TargetsAlive(slot)) {
        MarkDying(index);
        return;
    }
    slot.paused = true;
    slot.elapsed = 0.0;
    // Nothing has been written yet. This holds for the children as well, because Seek begins a
    // sequence before it places any of them.
    if (!slot.started)
        return;
    slot.started = false;
    if (slot.kind == TweenSlot::Kind::Tween)
        slot.target.Write(slot.from);
    RewindChildren(slot.firstChild);
}

// Latest start first, so that of two children of one property the earliest's start value stays.
void TweenSystem::RewindChildren(uint32_t child) {
    if (child == kNone)
        return;
    TweenSlot& slot = At(child);
    // Recurses to the end of the list first. If A starts at 0 from value 1 and B at 1 from value 2
    // on the same property, B writes 2 and then A writes 1, the value from before the sequence.
    RewindChildren(slot.nextSibling);
    if (slot.started && slot.kind == TweenSlot::Kind::Tween)
        slot.target.Write(slot.from);
    slot.started = false;
    // Lets completions and callbacks that already ran run again when the sequence is replayed.
    slot.finished = false;
}

void TweenSystem::SetPaused(TweenHandle handle, bool paused) {
    const uint32_t index = FindRoot(handle);
    if (index != kNone)
        At(index).paused = paused;
}

int TweenSystem::KillAll(const SceneObject& object, bool complete) {
    int killed = 0;
    // By index: completions may add roots.
    for (size_t i = 0; i < roots_.size(); ++i) {
        const uint32_t index = roots_[i];
        const TweenSlot& slot = At(index);
        if (slot.state != TweenSlot::State::Live || slot.parent != kNone)
            continue;
        if (!Touches(index, object))
            continue;
        Kill(HandleOf(index), complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::Reclaim() {
    for (const uint32_t index : dying_) {
        TweenSlot& slot = At(index);
        // Carried over the reset: falling back to the default generation could make an old handle
        // match the slot's next user.
        const uint32_t generation = slot.generation;
        slot = TweenSlot{};
        slot.generation = generation;
        free_.push_back(index);
    }
    dying_.clear();
    if (!rootsChanged_)
        return;
    // Done before freed indices can be reused; a leftover entry would list the new animation twice
    // and step it twice a frame.
    std::erase_if(roots_, [this](uint32_t index) {
        const TweenSlot& slot = At(index);
        return slot.state != TweenSlot::State::Live || slot.parent != kNone;
    });
    rootsChanged_ = false;
}

void TweenSystem::Reset() {
    // MarkDying reaches children through their parents and leaves `roots_` itself unchanged, so
    // this loop may iterate it directly.
    for (const uint32_t index : roots_) MarkDying(index);
    Reclaim();
}

}  // namespace engine
