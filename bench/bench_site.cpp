// The whole site's logic on the scene "Game", headless: everything built, the ticket point and
// the cleaning points worked as soon as they open and the car wash kept in soap (standing in
// for the avatar), so the lines stay full and the spaces stay occupied. Nobody brings snacks,
// so orders lapse. Nobody picks money up, so the piles start full, as they end up on such a
// site. Measures the time of one frame after a warm-up, and its heap allocations apart for the
// frames that write a record (the site's records change all the time, so the periodic save
// writes them every few seconds) and for all the others, which must allocate nothing. The
// argument is how full the grids start, in percent: the empty, the half and the full site
// show whether a frame's cost grows faster than the pieces lying about.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "content/wiring/RoadStats.h"
#include "engine/physics/ContactSystem.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/ClearableArea.h"
#include "game/data/IntData.h"
#include "game/points/TimeProggressPoint.h"
#include "game/store/CarWashController.h"
#include "testkit/AllocationCounter.h"
#include "testkit/RecordingPrefsStore.h"
#include "testkit/TestWorld.h"
#include "testkit/game/BuildEverything.h"
#include "testkit/game/ScopedServices.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Soap handed to the car wash whenever it runs out.
constexpr std::int32_t kSoap = 5;

class Site {
public:
    explicit Site(int fillPercent) {
        game::testing::LoadFullSite(world, fillPercent);
        office = game::CarBoxOffice::GetCarBoxOffice("Box Office");
        wash = game::CarWashController::Instance();
    }

    // One frame, with the ticket and cleaning points worked the moment they are open.
    void Frame() {
        if (wash && wash->Data() && wash->Data()->Value == 0)
            wash->Data()->Value = kSoap;
        if (office && office->TimeProggressPoint && office->TimeProggressPoint->IsAvailable)
            office->TimeProggressPoint->Fill(kFrame, false);
        for (game::ClearableArea* litter : game::ClearableArea::ClearableAreas()) {
            if (litter->IsDirty() && litter->TimeProggressPoint())
                litter->TimeProggressPoint()->Fill(kFrame, false);
        }
        world.Step();
    }

    // Record texts written since the site was made.
    int Writes() const { return store.Writes(); }

private:
    game::testing::ScopedServices services;
    engine::testing::RecordingPrefsStore store;
    engine::testing::TestWorld world{false};
    game::CarBoxOffice* office = nullptr;
    game::CarWashController* wash = nullptr;
};

void BM_SiteFrame(benchmark::State& state) {
    Site site(static_cast<int>(state.range(0)));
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
