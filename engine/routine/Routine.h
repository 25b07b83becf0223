#pragma once
// A timed routine: a C++20 coroutine that a component starts and that waits
// on game time, real time, frames, conditions or other routines.
//
//   Routine Show() {
//       co_await Wait(0.5f);        // scaled seconds
//       co_await FocusTarget(...);  // another routine, run to its end
//   }
//   StartRoutine(Show());
//
// A Routine value owns its coroutine until it is started (Component::
// StartRoutine) or awaited by another routine. Routines are lazy: nothing runs
// until then. Frames come from RoutineFrameAllocator, not from the heap.
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/Coroutine.h"
#include "engine/routine/RoutineFrameAllocator.h"

namespace engine {

inline constexpr uint32_t kNoRoutineEntry = 0xffffffffu;

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        uint32_t entry = kNoRoutineEntry;  // scheduler slot of the chain this frame runs in
        Handle parent;                     // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        static void* operator new(std::size_t size) { return RoutineFrameAllocator::Allocate(size); }
        static void operator delete(void* block, std::size_t size) {
            RoutineFrameAllocator::Free(block, size);
        }
    };

    // Awaiting a routine runs it inside the awaiting one until it ends. Both awaiters hand the
    // chain over to the scheduler, which resumes the next routine once the suspending one has
    // returned (see RoutineScheduler::HandOver).
    struct ChildAwaiter {
        Handle child;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine to a new owner (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{Release()}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

}  // namespace engine
