// A long busy day: the whole busy site (BusySite) played for 30 game minutes. The first two
// minutes fill the lines, the spaces and every list that grows with activity; from then on
// every frame is timed and its heap allocations counted, apart for the frames of the periodic
// save (the records look every SaveSchedule::kInterval and serialize themselves to find out
// whether they changed; on a busy site they nearly always did and are written) and for all
// the others, which must allocate nothing however long the day runs.
#include <benchmark/benchmark.h>

#include "content/wiring/RoadStats.h"
#include "corelib/save/SaveSchedule.h"
#include "engine/time/Time.h"
#include "testkit/AllocationCounter.h"
#include "testkit/game/BusySite.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;
constexpr int kWarmUpMinutes = 2;
constexpr int kDayMinutes = 30;

// Tells the frames in which the records looked at themselves: one that wrote a record, or the
// first one a whole interval of real time after the last look, when nothing had changed.
class SaveLooks {
public:
    bool Looked(bool wrote) {
        const double now = engine::Time::RealTime();
        if (!wrote && now + 1e-6 < last_ + corelib::SaveSchedule::kInterval)
            return false;
        last_ = now;
        return true;
    }

private:
    double last_ = 0.0;
};

void BM_LongDay(benchmark::State& state) {
    game::testing::BusySite site;
    SaveLooks looks;
    for (int i = 0; i < kWarmUpMinutes * kFramesPerMinute; ++i) {
        const int writes = site.Writes();
        site.Frame();
        looks.Looked(site.Writes() != writes);
    }
    long quietAllocations = 0;
    long allocatingFrames = 0;
    long saveFrames = 0;
    long saveAllocations = 0;
    long frame = kWarmUpMinutes * kFramesPerMinute;
    double firstAllocatingMinute = 0.0;
    for (auto _ : state) {
        const int writes = site.Writes();
        engine::testing::AllocationCounter::Start();
        site.Frame();
        const long allocations = engine::testing::AllocationCounter::Stop();
        ++frame;
        if (looks.Looked(site.Writes() != writes)) {
            ++saveFrames;
            saveAllocations += allocations;
        } else if (allocations > 0) {
            if (allocatingFrames++ == 0)
                firstAllocatingMinute = static_cast<double>(frame) / kFramesPerMinute;
            quietAllocations += allocations;
        }
    }
    state.counters["allocations_after_minute_2"] = static_cast<double>(quietAllocations);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["first_allocating_minute"] = firstAllocatingMinute;
    state.counters["save_frames"] = static_cast<double>(saveFrames);
    state.counters["allocations_per_save_frame"] = benchmark::Counter(
        saveFrames ? static_cast<double>(saveAllocations) / static_cast<double>(saveFrames) : 0.0);
    const content::RoadStats::Counts& counts = content::RoadStats::Instance()->Totals();
    state.counters["tickets_sold"] = static_cast<double>(counts.ticketsSold);
    state.counters["cars_left"] = static_cast<double>(counts.carsLeft);
}
BENCHMARK(BM_LongDay)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations((kDayMinutes - kWarmUpMinutes) * kFramesPerMinute);

}  // namespace

BENCHMARK_MAIN();
