#pragma once
// What a routine can wait on: `co_await Wait(0.5f)` and friends. Each awaiter
// lives in the waiting coroutine's frame, so waits allocate nothing.
#include <type_traits>
#include <utility>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

struct TimedWait {
    RoutineWait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const noexcept {
        const double now = kind == RoutineWait::RealSeconds ? Time::RealTime() : Time::GameTime();
        RoutineScheduler::SetWait(self.promise().entry, kind, now + seconds);
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (at least until the next frame).
inline TimedWait Wait(double seconds) { return {RoutineWait::Seconds, seconds}; }
// Waits `seconds` of unscaled real time (at least until the next frame).
inline TimedWait WaitRealtime(double seconds) { return {RoutineWait::RealSeconds, seconds}; }
// Waits until the next frame's routine phase.
inline TimedWait NextFrame() { return {RoutineWait::NextFrame, 0.0}; }
// Waits until the end of the current frame, after rendering.
inline TimedWait EndOfFrame() { return {RoutineWait::EndOfFrame, 0.0}; }

template <typename Predicate>
struct ConditionWait {
    Predicate predicate;
    // A condition that already holds does not wait at all.
    bool await_ready() { return predicate(); }
    void await_suspend(Routine::Handle self) noexcept {
        RoutineScheduler::SetCondition(self.promise().entry, &Test, this);
    }
    void await_resume() const noexcept {}
    static bool Test(void* context) { return static_cast<ConditionWait*>(context)->predicate(); }
};

// Waits until `predicate()` returns true, tested once a frame.
template <typename Predicate>
ConditionWait<std::decay_t<Predicate>> Until(Predicate&& predicate) {
    return {std::forward<Predicate>(predicate)};
}

}  // namespace engine
