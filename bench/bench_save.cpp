// One save of a full site's two records on the real store: the scene "Game" headless with
// everything built and every pile full, its records written to an SQLite file in a temporary
// folder. Measures a save of both records written and waited for (the closing save, and the
// cost of one write on the disk), the same save as play makes it (the write handed to the
// store's thread), each with its slowest, and apart the look alone (serializing both to compare
// with the last text), which is what every SaveSchedule::kInterval costs when nothing changed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/Json.h"
#include "game/data/BagData.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemData.h"
#include "game/data/ItemType.h"
#include "game/data/WorldDataController.h"
#include "testkit/AllocationCounter.h"
#include "testkit/ScopedSqliteStore.h"
#include "testkit/TempDir.h"
#include "testkit/TestWorld.h"
#include "testkit/game/BuildEverything.h"
#include "testkit/game/ScopedServices.h"

namespace {

class FullSite {
public:
    FullSite() {
        game::testing::LoadFullSite(world);
        world.Run(10.0);
    }

    static std::size_t RecordBytes() {
        return Text(*game::GameDataController::Instance()).size() +
               Text(*game::WorldDataController::Instance()).size();
    }
    template <typename Controller>
    static std::string Text(const Controller& controller) {
        return engine::Json::Dump(controller.Data().ToJson());
    }

private:
    game::testing::ScopedServices services;
    engine::testing::TempDir dir;
    engine::testing::ScopedSqliteStore sqlite{dir.Path()};  // outlives the world, which saves
    engine::testing::TestWorld world{false};
};

// Times `save` of both records after a change to both (the store would not touch the disk for a
// text it holds), with the slowest one apart: that is what a player would see as a hitch, and
// the mean hides it.
template <typename Save>
void MeasureSaves(benchmark::State& state, Save save) {
    FullSite site;
    game::GameDataController& player = *game::GameDataController::Instance();
    game::WorldDataController& world = *game::WorldDataController::Instance();
    game::BagData& bag = player.Data().BagData;
    game::ItemData& money = bag.GetItem(game::ItemType::kMoney);
    std::int32_t& stars = world.Data().LevelData.Stars;
    long saves = 0;
    std::chrono::steady_clock::duration slowest{};
    engine::testing::AllocationCounter::Start();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        bag.Add(money, 1);
        ++stars;
        save(player);
        save(world);
        slowest = std::max(slowest, std::chrono::steady_clock::now() - begin);
        ++saves;
    }
    const long allocations = engine::testing::AllocationCounter::Stop();
    state.counters["slowest_save_us"] = std::chrono::duration<double, std::micro>(slowest).count();
    state.counters["allocations_per_save"] =
        static_cast<double>(allocations) / static_cast<double>(saves);
    state.counters["record_bytes"] = static_cast<double>(FullSite::RecordBytes());
}

// The closing and focus-loss save: written and flushed before it returns, so this is the cost
// of one write on the disk.
void BM_SaveBothRecordsAndWait(benchmark::State& state) {
    MeasureSaves(state, [](auto& controller) { controller.Save(); });
}
BENCHMARK(BM_SaveBothRecordsAndWait)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The save during play, as the frame pays for it: serialized and handed to the store's thread.
void BM_SaveBothRecordsDuringPlay(benchmark::State& state) {
    MeasureSaves(state, [](auto& controller) { controller.SaveIfChanged(); });
}
BENCHMARK(BM_SaveBothRecordsDuringPlay)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_LookAtBothRecords(benchmark::State& state) {
    FullSite site;
    game::GameDataController& player = *game::GameDataController::Instance();
    game::WorldDataController& world = *game::WorldDataController::Instance();
    player.Save();
    world.Save();
    long looks = 0;
    engine::testing::AllocationCounter::Start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.SaveIfChanged());
        benchmark::DoNotOptimize(world.SaveIfChanged());
        ++looks;
    }
    const long allocations = engine::testing::AllocationCounter::Stop();
    state.counters["allocations_per_look"] =
        static_cast<double>(allocations) / static_cast<double>(looks);
}
BENCHMARK(BM_LookAtBothRecords)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
