// The autopilot playing the site from a new game for 50 minutes of game time (seed 1): how many
// times faster than real time the run goes (goal: at least 500x), invariant checks included.
#include <benchmark/benchmark.h>

#include <chrono>

#include "autopilot/AutopilotRun.h"
#include "testkit/game/ScopedServices.h"

namespace {

constexpr double kGameSeconds = 3000.0;

void BM_AutopilotPlaysTheSite(benchmark::State& state) {
    game::testing::ScopedServices services;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const autopilot::AutopilotRun::Result run =
            autopilot::AutopilotRun::Play({kGameSeconds, 1});
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (run.Failure)
            state.SkipWithError(run.Failure->Invariant.c_str());
        gameSeconds += run.Report["seconds"].get<double>();
    }
    // Game seconds per second of wall time: the speed over real time.
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_AutopilotPlaysTheSite)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
