#pragma once
// Runs started routines and resumes them when their wait is over.
//
// Each started routine is one entry: the outermost coroutine (root) and the
// innermost one currently running (current, differs from root while a child
// routine is awaited). The frame loop calls ResumeFrame after the per-frame
// hooks and ResumeEndOfFrame after rendering. A wait begun in frame F is never
// over before frame F+1, except EndOfFrame, which ends in F's own end phase.
// Entries are kept in start order, so resumption order is reproducible.
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

enum class RoutineWait : uint8_t { Running, Seconds, RealSeconds, NextFrame, EndOfFrame, Condition };

class RoutineScheduler {
public:
    // Starts `routine` at once (it runs to its first wait inside this call).
    // `owner` groups routines for StopAll; `ownerCount`, when given, is kept
    // equal to the number of the owner's live routines.
    static RoutineHandle Start(Routine routine, const void* owner, int* ownerCount);
    // Ends a routine where it waits; a routine that stops itself ends at its next wait.
    static void Stop(RoutineHandle handle);
    // Stops every routine started with this owner.
    static void StopAll(const void* owner);
    static bool IsRunning(RoutineHandle handle);
    static int LiveCount() { return liveCount_; }

    static void ResumeFrame();
    static void ResumeEndOfFrame();
    // Destroys every routine (test and shutdown use).
    static void Reset();

    // Used by the awaiters of Waits.h and by Routine itself.
    static void SetWait(uint32_t entry, RoutineWait wait, double until);
    static void SetCondition(uint32_t entry, bool (*test)(void*), void* context);
    // The running routine of `entry` suspends to let `next` run in its place: a child it
    // awaits, or the parent of a child that ended. Resume runs `next` once the suspending
    // routine has returned, so a chain of awaits takes no stack per link, as symmetric transfer
    // would give, which the web build cannot use: it needs tail calls, and clang 14
    // miscompiles wasm with them.
    static void HandOver(uint32_t entry, Routine::Handle next);

    // Makes room for `count` routines alive at once, each a routine and the child
    // it awaits with frames up to RoutineFrameAllocator::kReservedClassSize, so that
    // play up to that peak allocates nothing. For a scene load, from what the scene
    // can hold; allocates.
    static void Reserve(std::size_t count);
    static constexpr std::size_t kFramesPerRoutine = 2;

private:
    struct Entry {
        Routine::Handle root;
        Routine::Handle current;
        uint32_t generation = 0;
        RoutineWait wait = RoutineWait::Running;
        double until = 0.0;
        uint64_t frame = 0;  // frame in which the wait began
        bool (*test)(void*) = nullptr;
        void* context = nullptr;
        const void* owner = nullptr;
        int* ownerCount = nullptr;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        bool handedOver = false;  // current changed while running and is yet to run
    };

    static bool IsDue(const Entry& entry, bool endOfFrame);
    static void Resume(uint32_t index);
    static void Finish(uint32_t index);
    static void ResumeDue(bool endOfFrame);
    static void CompactOrder();

    static inline std::vector<Entry> entries_;
    static inline std::vector<uint32_t> freeEntries_;
    static inline std::vector<uint32_t> pendingFree_;  // freed, reusable after compaction
    static inline std::vector<uint32_t> order_;  // live entries in start order
    static inline int liveCount_ = 0;
    static inline int passDepth_ = 0;
    static inline bool orderDirty_ = false;
    // Some routine may wait for the end of the frame: without one that pass has nothing to do.
    static inline bool endOfFrameWaits_ = false;
};

}  // namespace engine
