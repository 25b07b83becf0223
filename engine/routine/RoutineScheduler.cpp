/*
 * Drives coroutines from a table of entries, one per started routine. Start fills an entry and
 * resumes it at once; awaiters record a wait on it through SetWait, and ResumeDue resumes it when
 * that wait is over. Finish destroys the coroutine, but its slot goes through pendingFree_ and is
 * reusable only after CompactOrder has dropped it from order_. passDepth_ holds compaction back
 * while a pass walks order_. A resume or destroy can start further routines and so move entries_,
 * so indices, not references, are carried across those calls.
 */
#include "engine/routine/RoutineScheduler.h"

#include <cassert>

#include "engine/time/Time.h"

namespace engine {
namespace {
// Float frame times summed into a double land a hair below round figures.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// A root has no parent, so nothing is handed over and Resume finds it done; a child that ends
// sends control back to the coroutine awaiting it.
void Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& promise = self.promise();
    if (promise.parent) RoutineScheduler::HandOver(promise.entry, promise.parent);
}

void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.promise();
    promise.parent = parent;
    // The child shares the parent's entry, so a wait it begins is recorded where IsDue looks.
    promise.entry = parent.promise().entry;
    RoutineScheduler::HandOver(promise.entry, child);
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner, int* ownerCount) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    uint32_t index;
    if (!freeEntries_.empty()) {
        index = freeEntries_.back();
        freeEntries_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
        // Every entry can come to be free at once: the lists of free entries grow with the
        // table here, so that finishing a routine never allocates.
        freeEntries_.reserve(entries_.capacity());
        pendingFree_.reserve(entries_.capacity());
    }
    Entry& entry = entries_[index];
    // Read before the reset below wipes it. A reused slot gets a new generation, so handles to its
    // former routine stop matching; 0xFFFFFFFF wraps to 1, as 0 means no routine.
    const uint32_t generation = entry.generation + 1 == 0 ? 1 : entry.generation + 1;
    entry = Entry{};
    entry.root = root;
    entry.current = root;
    entry.generation = generation;
    entry.owner = owner;
    entry.ownerCount = ownerCount;
    entry.live = true;
    root.promise().entry = index;
    order_.push_back(index);
    ++liveCount_;
    if (ownerCount) ++*ownerCount;

    // `entry` may dangle after this call, so the handle is built from locals; the routine it names
    // may already have ended.
    Resume(index);
    return RoutineHandle{index, generation};
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    if (!handle || handle.index >= entries_.size()) return false;
    const Entry& entry = entries_[handle.index];
    return entry.live && entry.generation == handle.generation && !entry.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& entry = entries_[handle.index];
    // A running coroutine must not be destroyed: it is only marked, and Resume finishes it once it
    // has suspended.
    if (entry.running) {
        entry.stopRequested = true;
    } else {
        Finish(handle.index);
    }
}

void RoutineScheduler::StopAll(const void* owner) {
    for (size_t i = 0; i < order_.size(); ++i) {
        const uint32_t index = order_[i];
        Entry& entry = entries_[index];
        if (!entry.live || entry.owner != owner || entry.stopRequested) continue;
        if (entry.running) {
            entry.stopRequested = true;
        } else {
            Finish(index);
        }
    }
}

void RoutineScheduler::SetWait(uint32_t entry, RoutineWait wait, double until) {
    assert(entry < entries_.size() && "co_await on a wait outside a started routine: start it with StartRoutine");
    Entry& e = entries_[entry];
    e.wait = wait;
    e.until = until;
    e.frame = Time::FrameCount();
    if (wait == RoutineWait::EndOfFrame) endOfFrameWaits_ = true;
}

void RoutineScheduler::SetCondition(uint32_t entry, bool (*test)(void*), void* context) {
    SetWait(entry, RoutineWait::Condition, 0.0);
    entries_[entry].test = test;
    entries_[entry].context = context;
}

void RoutineScheduler::HandOver(uint32_t entry, Routine::Handle next) {
    assert(entry < entries_.size() && "a routine was awaited outside a started routine");
    entries_[entry].current = next;
    entries_[entry].handedOver = true;
}

void RoutineScheduler::Reserve(std::size_t count) {
    entries_.reserve(count);
    freeEntries_.reserve(count);
    pendingFree_.reserve(count);
    order_.reserve(count);
    RoutineFrameAllocator::Reserve(kFramesPerRoutine * count);
}

bool RoutineScheduler::IsDue(const Entry& entry, bool endOfFrame) {
    if (endOfFrame) return entry.wait == RoutineWait::EndOfFrame;
    // Keeps even Wait(0) from coming due in the frame it began.
    if (entry.frame >= Time::FrameCount()) return false;
    switch (entry.wait) {
        case RoutineWait::Seconds:
            // With `until` at 1.0, a clock at 0.9999995 is already due.
            return Time::GameTime() + kTimeTolerance >= entry.until;
        case RoutineWait::RealSeconds:
            return Time::RealTime() + kTimeTolerance >= entry.until;
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Condition:
            return entry.test(entry.context);
        case RoutineWait::Running:
        case RoutineWait::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(uint32_t index) {
    Entry& entry = entries_[index];
    entry.wait = RoutineWait::Running;
    entry.running = true;
    // `entries_` may move while a routine runs (it may start others): look the entry up anew.
    do {
        // Cleared first, so the loop goes on only if this resume handed over. A routine awaiting a
        // child takes two turns: it suspends with the child as current, then the child runs to its
        // wait and the flag stays false.
        entries_[index].handedOver = false;
        entries_[index].current.resume();
    } while (entries_[index].handedOver);
    Entry& after = entries_[index];
    after.running = false;
    if (after.root.done() || after.stopRequested) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
    Entry& entry = entries_[index];
    Routine::Handle root = entry.root;
    int* ownerCount = entry.ownerCount;
    // Not live before any destructor runs, so a Stop on this handle from there does nothing and
    // the entry is not finished twice.
    entry.live = false;
    entry.root = {};
    entry.current = {};
    --liveCount_;
    if (ownerCount) --*ownerCount;
    pendingFree_.push_back(index);
    orderDirty_ = true;
    // Destroying the root destroys awaited children with it. Done last: the
    // destructors may stop or start other routines.
    root.destroy();
    if (passDepth_ == 0) CompactOrder();
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    ++passDepth_;
    // Routines started during the pass land past `count`; they had their first run in Start.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = order_[i];
        const Entry& entry = entries_[index];
        if (!entry.live || entry.running || !IsDue(entry, endOfFrame)) continue;
        Resume(index);
    }
    --passDepth_;
    if (passDepth_ == 0) CompactOrder();
}

void RoutineScheduler::ResumeFrame() { ResumeDue(false); }

void RoutineScheduler::ResumeEndOfFrame() {
    if (!endOfFrameWaits_) return;
    // Waits set from here on (by what this pass resumes) raise the flag again.
    endOfFrameWaits_ = false;
    ResumeDue(true);
}

void RoutineScheduler::CompactOrder() {
    if (!orderDirty_) return;
    // Freed slots are reused only after this pass, so an index is never listed twice.
    size_t out = 0;
    // Keeps start order: with 5 finished, {3, 5, 7} becomes {3, 7} and slot 5 turns reusable.
    for (size_t i = 0; i < order_.size(); ++i) {
        const uint32_t index = order_[i];
        if (entries_[index].live) order_[out++] = index;
    }
    order_.resize(out);
    freeEntries_.insert(freeEntries_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
    orderDirty_ = false;
}

void RoutineScheduler::Reset() {
    for (uint32_t index : order_) {
        if (entries_[index].live) {
            entries_[index].stopRequested = false;
            entries_[index].running = false;
        }
    }
    // Keeps Finish from compacting while the loop walks order_ by index; routines that destructors
    // start are appended and ended here too.
    ++passDepth_;
    for (size_t i = 0; i < order_.size(); ++i) {
        if (entries_[order_[i]].live) Finish(order_[i]);
    }
    --passDepth_;
    CompactOrder();
    order_.clear();
}

}  // namespace engine
