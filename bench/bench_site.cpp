// The whole site's logic on the scene "Game", headless (testkit's BusySite: everything built,
// the lines full, the spaces occupied). Measures the time of one frame after a warm-up, and its
// heap allocations apart for the frames that write a record (the site's records change all the
// time, so the periodic save writes them every few seconds) and for all the others, which must
// allocate nothing. The argument is how full the piles start, in percent: the empty, the half
// and the full site show whether a frame's cost grows faster than the pieces lying about.
#include <benchmark/benchmark.h>

#include "content/wiring/RoadStats.h"
#include "engine/physics/ContactSystem.h"
#include "testkit/AllocationCounter.h"
#include "testkit/game/BusySite.h"

namespace {

void BM_SiteFrame(benchmark::State& state) {
    game::testing::BusySite site(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60 * 90; ++i) site.Frame();
    long quietFrames = 0;
    long quietAllocations = 0;
    long saveFrames = 0;
    long saveAllocations = 0;
    const int writesBefore = site.Writes();
    for (auto _ : state) {
        const int writes = site.Writes();
        engine::testing::AllocationCounter::Start();
        site.Frame();
        const long allocations = engine::testing::AllocationCounter::Stop();
        if (site.Writes() == writes) {
            ++quietFrames;
            quietAllocations += allocations;
        } else {
            ++saveFrames;
            saveAllocations += allocations;
        }
    }
    const int saves = site.Writes() - writesBefore;
    state.counters["allocations_per_frame_without_save"] = benchmark::Counter(
        static_cast<double>(quietAllocations) / static_cast<double>(quietFrames));
    state.counters["save_frames"] = static_cast<double>(saveFrames);
    state.counters["records_written"] = static_cast<double>(saves);
    state.counters["allocations_per_save_frame"] = benchmark::Counter(
        saveFrames ? static_cast<double>(saveAllocations) / static_cast<double>(saveFrames) : 0.0);
    const content::RoadStats::Counts& counts = content::RoadStats::Instance()->Totals();
    state.counters["contacts"] =
        static_cast<double>(engine::ContactSystem::Instance().ContactCount());
    state.counters["colliders"] =
        static_cast<double>(engine::ContactSystem::Instance().ColliderCount());
    state.counters["tickets_sold"] = static_cast<double>(counts.ticketsSold);
    state.counters["cars_left"] = static_cast<double>(counts.carsLeft);
    state.counters["cars_washed"] = static_cast<double>(counts.carsWashed);
}
BENCHMARK(BM_SiteFrame)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
