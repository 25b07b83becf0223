// The runtime core's per-frame costs: empty per-frame hooks, resuming waiting
// routines, and heap allocations in a steady-state frame (which must be 0).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/routine/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "testkit/AllocationCounter.h"
#include "testkit/TestWorld.h"

namespace {

using engine::Component;
using engine::Routine;
using engine::SceneObject;

// The smallest hook that still does something the optimizer must respect, so the timing shows the
// cost of the dispatch and not of any work in it.
class Ticker : public Component {
public:
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

// Exists only to own routines: it overrides no hook, so it adds no frame work of its own to the
// figures.
class Idle : public Component {};

// Each Ticker gets its own object, all of them children of one holder, so count is the number of
// objects as well as of components.
void BuildComponents(int count) {
    SceneObject& holder = SceneObject::Create("holder");
    for (int i = 0; i < count; ++i) SceneObject::Create("o", &holder.GetNode()).AddComponent<Ticker>();
}

// Never finishes, so the number of waiting routines stays constant through a run. It keeps a
// reference to resumes, which must outlive the last frame that resumes it.
Routine WaitForever(int& resumes) {
    for (;;) {
        co_await engine::NextFrame();
        ++resumes;
    }
}

void StartRoutines(Component& owner, int count, int& resumes) {
    for (int i = 0; i < count; ++i) owner.StartRoutine(WaitForever(resumes));
}

// The per-frame hook dispatch alone, per component.
void BM_FrameHookPerComponent(benchmark::State& state) {
    engine::testing::TestWorld world;
    const int count = static_cast<int>(state.range(0));
    BuildComponents(count);
    // Two frames run untimed, so that work done only in the first frames stays out of the figure.
    world.Step(2);
    for (auto _ : state) engine::Lifecycle::RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
    // Rate and invert together give elapsed time divided by the item count, in seconds: 10,000
    // components in 50 us a frame come out as 5e-9, or 5 ns each.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations() * count),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameHookPerComponent)->Arg(10000);

// One whole frame of the runtime for 10,000 components with empty hooks.
void BM_WholeFramePerComponent(benchmark::State& state) {
    engine::testing::TestWorld world;
    const int count = static_cast<int>(state.range(0));
    BuildComponents(count);
    world.Step(2);
    // Steps the world where the benchmark above calls the hook dispatch alone; the difference
    // between the two is the rest of the frame.
    for (auto _ : state) world.Step();
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations() * count),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeFramePerComponent)->Arg(10000);

// Resuming a routine that waits one frame, per routine.
void BM_ResumeWaitingRoutine(benchmark::State& state) {
    engine::testing::TestWorld world;
    Component& owner = SceneObject::Create("owner").AddComponent<Idle>();
    int resumes = 0;
    const int count = 1000;
    StartRoutines(owner, count, resumes);
    world.Step(2);
    for (auto _ : state) {
        // The scheduler is called directly here, not through world.Step, so the clock has to be
        // moved by hand, by one frame at 60 a second.
        engine::Time::Advance(1.0f / 60.0f);
        engine::RoutineScheduler::ResumeFrame();
    }
    // Keeps the count in use, so the increments in the routines cannot be dropped as dead code.
    benchmark::DoNotOptimize(resumes);
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(state.iterations() * count),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeWaitingRoutine);

// Heap allocations per steady-state frame: 1,000 components, 100 waiting
// routines, 64 warm-up frames. Reported as a counter; it must be 0.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    engine::testing::TestWorld world;
    BuildComponents(1000);
    Component& owner = SceneObject::Create("owner").AddComponent<Idle>();
    int resumes = 0;
    StartRoutines(owner, 100, resumes);
    world.Step(64);
    long frames = 0;
    engine::testing::AllocationCounter::Start();
    for (auto _ : state) {
        world.Step();
        ++frames;
    }
    // Stopped before the counters are filled in, since adding an entry to that map allocates and
    // would be counted.
    const long during = engine::testing::AllocationCounter::Stop();
    state.counters["allocations_per_frame"] =
        static_cast<double>(during) / static_cast<double>(frames > 0 ? frames : 1);
    // Tests the total and not the average, so a single allocation in a long run fails the
    // benchmark even where the average would look like 0.
    if (during != 0) state.SkipWithError("the steady-state frame allocated");
}
BENCHMARK(BM_SteadyFrameAllocations);

}  // namespace

BENCHMARK_MAIN();
