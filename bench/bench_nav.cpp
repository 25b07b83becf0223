// Navigation query costs on a 200 x 200 cell grid (50 x 50 units at 0.25):
// a path around walls of about 100 cells (the figure to keep under 250 us),
// an open straight path, a target walled off from the start (known unreachable
// from the region labels, so only the partial path is searched; under 20 us),
// the same open path right after a carver changed (the labels are made again),
// nearest-point and constrained-move queries. Each reports heap allocations
// per query, which must be 0.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/scene/SceneObject.h"
#include "testkit/AllocationCounter.h"
#include "testkit/TestWorld.h"

namespace {

using engine::NavGrid;
using engine::NavObstacle;
using engine::NavShape;
using engine::SceneObject;
using engine::Vec3;

void AddWall(const Vec3& center, const Vec3& size) {
    SceneObject& wall = SceneObject::Create("Wall");
    wall.GetNode().SetPosition(center);
    wall.AddComponent<NavObstacle>(NavShape::Box(Vec3(0.0f), size));
}

// Three staggered walls across the way between x = -10 and x = 10, scattered
// posts, a row of 20 parked cars carving the grid (each query checks whether
// they moved), and a closed pen around (18, 18) for the unreachable case.
NavGrid& BuildSite() {
    AddWall(Vec3(-5.0f, 0.0f, -2.0f), Vec3(0.5f, 1.0f, 12.0f));
    AddWall(Vec3(0.0f, 0.0f, 2.0f), Vec3(0.5f, 1.0f, 12.0f));
    AddWall(Vec3(5.0f, 0.0f, -2.0f), Vec3(0.5f, 1.0f, 12.0f));
    for (int i = 0; i < 12; ++i) {
        const float x = -20.0f + 3.5f * static_cast<float>(i);
        AddWall(Vec3(x, 0.0f, 14.0f), Vec3(1.0f));
        AddWall(Vec3(x, 0.0f, -14.0f), Vec3(1.0f));
    }
    for (int i = 0; i < 20; ++i) {
        SceneObject& car = SceneObject::Create("Car");
        car.GetNode().SetPosition(Vec3(-20.0f + 2.0f * static_cast<float>(i), 0.0f, -20.0f));
        car.AddComponent<NavObstacle>(NavShape::Box(Vec3(0.0f), Vec3(1.2f, 1.0f, 2.5f)),
                                      NavObstacle::kCarving);
    }
    AddWall(Vec3(18.0f, 0.0f, 16.0f), Vec3(4.5f, 1.0f, 0.5f));
    AddWall(Vec3(18.0f, 0.0f, 20.0f), Vec3(4.5f, 1.0f, 0.5f));
    AddWall(Vec3(16.0f, 0.0f, 18.0f), Vec3(0.5f, 1.0f, 4.5f));
    AddWall(Vec3(20.0f, 0.0f, 18.0f), Vec3(0.5f, 1.0f, 4.5f));

    NavGrid& grid = NavGrid::Instance();
    engine::NavGridSettings settings;
    settings.size = engine::Vec2(50.0f, 50.0f);
    grid.Configure(settings);
    grid.Rebuild();
    return grid;
}

// Heap allocations per call of `query`, counted outside the timed loop so that
// the benchmark's own bookkeeping does not show.
template <typename Query>
double AllocationsPerCall(Query&& query) {
    constexpr int kCalls = 100;
    engine::testing::AllocationCounter::Start();
    for (int i = 0; i < kCalls; ++i) query();
    return static_cast<double>(engine::testing::AllocationCounter::Stop()) / kCalls;
}

void RunPathQuery(benchmark::State& state, const Vec3& start, const Vec3& end) {
    engine::testing::TestWorld world;
    NavGrid& grid = BuildSite();
    std::array<Vec3, 64> corners{};
    int count = 0;
    engine::NavStatus status;
    const auto query = [&] { status = grid.FindPath(start, end, corners.data(), 64, count); };
    for (auto _ : state) {
        query();
        benchmark::DoNotOptimize(corners.data());
    }
    float length = 0.0f;
    for (int i = 1; i < count; ++i) length += glm::distance(corners[i - 1], corners[i]);
    state.counters["path_cells"] = length / grid.Settings().cellSize;
    state.counters["corners"] = count;
    state.counters["partial"] = status.Has(engine::NavStatus::kPartial) ? 1 : 0;
    state.counters["allocs_per_query"] = AllocationsPerCall(query);
}

// The figure: a path of about 100 cells winding round three walls.
void BM_FindPathAroundWalls(benchmark::State& state) {
    RunPathQuery(state, Vec3(-10.0f, 0.0f, 0.0f), Vec3(10.0f, 0.0f, 0.0f));
}
BENCHMARK(BM_FindPathAroundWalls)->Unit(benchmark::kMicrosecond);

void BM_FindPathOpenField(benchmark::State& state) {
    RunPathQuery(state, Vec3(-12.0f, 0.0f, 9.0f), Vec3(12.0f, 0.0f, 9.0f));
}
BENCHMARK(BM_FindPathOpenField)->Unit(benchmark::kMicrosecond);

// A target inside a closed pen: the path leads to the pen's nearest outer face.
void BM_FindPathUnreachable(benchmark::State& state) {
    RunPathQuery(state, Vec3(-10.0f, 0.0f, 0.0f), Vec3(18.0f, 0.0f, 18.0f));
}
BENCHMARK(BM_FindPathUnreachable)->Unit(benchmark::kMicrosecond);

// A parked car leaving and coming back before each query: the stamps turn cells, so the
// query first labels the regions of the whole grid again.
void BM_FindPathAfterCarvingChanged(benchmark::State& state) {
    engine::testing::TestWorld world;
    NavGrid& grid = BuildSite();
    SceneObject& car = SceneObject::Create("Leaving Car");
    car.GetNode().SetPosition(Vec3(-15.0f, 0.0f, 20.0f));
    auto& carver = car.AddComponent<NavObstacle>(NavShape::Box(Vec3(0.0f), Vec3(1.2f, 1.0f, 2.5f)),
                                                 NavObstacle::kCarving);
    std::array<Vec3, 64> corners{};
    int count = 0;
    bool carving = true;
    const auto query = [&] {
        carving = !carving;
        carver.SetCarving(carving);
        grid.FindPath(Vec3(-12.0f, 0.0f, 9.0f), Vec3(12.0f, 0.0f, 9.0f), corners.data(), 64, count);
    };
    for (auto _ : state) {
        query();
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["allocs_per_query"] = AllocationsPerCall(query);
}
BENCHMARK(BM_FindPathAfterCarvingChanged)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
    engine::testing::TestWorld world;
    NavGrid& grid = BuildSite();
    Vec3 result;
    // Inside a wall: the ring search has to run.
    const auto query = [&] { grid.SamplePosition(Vec3(0.0f, 0.0f, 2.0f), 5.0f, result); };
    for (auto _ : state) {
        query();
        benchmark::DoNotOptimize(result);
    }
    state.counters["allocs_per_query"] = AllocationsPerCall(query);
}
BENCHMARK(BM_SamplePosition);

// One frame of the avatar's move (4 units/s at 60 frames/s) pressed into a wall.
void BM_MoveAlongSurface(benchmark::State& state) {
    engine::testing::TestWorld world;
    NavGrid& grid = BuildSite();
    Vec3 result;
    const auto query = [&] {
        grid.MoveAlongSurface(Vec3(-5.6f, 0.0f, 0.0f), Vec3(0.047f, 0.0f, 0.047f), result);
    };
    for (auto _ : state) {
        query();
        benchmark::DoNotOptimize(result);
    }
    state.counters["allocs_per_query"] = AllocationsPerCall(query);
}
BENCHMARK(BM_MoveAlongSurface);

}  // namespace

BENCHMARK_MAIN();
