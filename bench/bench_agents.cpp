// Moving agents on a site-sized navigation grid (60 x 60 units at 0.25 a cell, 240 x 240
// cells, with buildings, screens and rows of parked cars): 60 agents walking between waypoints,
// each re-planning every 0.5 s of game time and steering every frame, so about two path
// searches a frame. Reports the time of a whole runtime frame (the figure to keep under
// 0.5 ms), the slowest frame of a 5 s stretch, and heap allocations per frame after warm-up,
// which must be 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/scene/SceneObject.h"
#include "game/state_machine/SimpleAgent.h"
#include "testkit/AllocationCounter.h"
#include "testkit/TestWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr int kAgents = 60;
constexpr int kFramesPerPlan = 30;  // 0.5 s at 60 frames a second

// Points spread over the open ground of the site.
constexpr std::array<Vec3, 12> kWaypoints{{
    {-25.0f, 0.0f, -25.0f},
    {0.0f, 0.0f, -26.0f},
    {25.0f, 0.0f, -25.0f},
    {-26.0f, 0.0f, 0.0f},
    {-8.0f, 0.0f, 2.0f},
    {8.0f, 0.0f, 2.0f},
    {26.0f, 0.0f, 0.0f},
    {-25.0f, 0.0f, 25.0f},
    {0.0f, 0.0f, 26.0f},
    {25.0f, 0.0f, 25.0f},
    {-12.0f, 0.0f, 12.0f},
    {12.0f, 0.0f, -16.0f},
}};

// Walks from waypoint to waypoint for ever, each agent on its own round.
class WanderingAgent final : public game::SimpleAgent {
public:
    explicit WanderingAgent(int seed) : next(seed) {}

    static inline long arrivals = 0;

    void Walk() { SetDestination(kWaypoints[static_cast<size_t>(next++ % kWaypoints.size())]); }

protected:
    void OnEndMove() override {
        arrivals += IsArrived() ? 1 : 0;
        Walk();
    }

private:
    int next;
};

void AddBlock(const Vec3& center, const Vec3& size) {
    SceneObject& block = SceneObject::Create("Block");
    block.GetNode().SetPosition(center);
    block.AddComponent<engine::NavObstacle>(engine::NavShape::Box(Vec3(0.0f), size));
}

// Three screens across the north, the box office and two stores, two rows of ten parked cars.
void BuildSite() {
    for (int i = 0; i < 3; ++i) {
        AddBlock(Vec3(-18.0f + 18.0f * static_cast<float>(i), 0.0f, 20.0f),
                 Vec3(12.0f, 1.0f, 1.0f));
    }
    AddBlock(Vec3(0.0f, 0.0f, -8.0f), Vec3(10.0f, 1.0f, 4.0f));
    AddBlock(Vec3(-20.0f, 0.0f, -18.0f), Vec3(6.0f, 1.0f, 6.0f));
    AddBlock(Vec3(20.0f, 0.0f, -20.0f), Vec3(8.0f, 1.0f, 6.0f));
    for (int i = 0; i < 10; ++i) {
        const float x = -18.0f + 4.0f * static_cast<float>(i);
        AddBlock(Vec3(x, 0.0f, 8.0f), Vec3(1.6f, 1.0f, 3.0f));
        AddBlock(Vec3(x, 0.0f, -1.0f), Vec3(1.6f, 1.0f, 3.0f));
    }
    engine::NavGridSettings settings;
    settings.size = engine::Vec2(60.0f, 60.0f);
    settings.cellSize = 0.25f;
    engine::NavGrid& grid = engine::NavGrid::Instance();
    grid.Configure(settings);
    grid.Rebuild();
}

// Spawns the agents along the south edge and starts them two a frame, so that their plans
// are spread over the half second as they are in play, then runs 10 s to settle.
void SpawnAndWarmUp(engine::testing::TestWorld& world) {
    std::array<WanderingAgent*, kAgents> agents{};
    for (int i = 0; i < kAgents; ++i) {
        SceneObject& object = SceneObject::Create("Agent");
        object.GetNode().SetPosition(Vec3(-27.0f + 0.9f * static_cast<float>(i), 0.0f, -28.0f));
        agents[static_cast<size_t>(i)] = &object.AddComponent<WanderingAgent>(i);
    }
    constexpr int kPerFrame = kAgents / kFramesPerPlan;
    for (int i = 0; i < kAgents; ++i) {
        agents[static_cast<size_t>(i)]->Walk();
        if (i % kPerFrame == kPerFrame - 1)
            world.Step();
    }
    world.Run(10.0);
}

void BM_SixtyAgentsFrame(benchmark::State& state) {
    engine::testing::TestWorld world;
    BuildSite();
    SpawnAndWarmUp(world);

    for (auto _ : state) world.Step();

    // Measured apart from the timed loop, so the benchmark's own bookkeeping does not count.
    constexpr int kFrames = 300;
    double slowest = 0.0;
    engine::testing::AllocationCounter::Start();
    const long arrivedBefore = WanderingAgent::arrivals;
    for (int i = 0; i < kFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    const long during = engine::testing::AllocationCounter::Stop();
    state.counters["slowest_frame_us"] = slowest;
    // Proof that the agents really walk their rounds rather than stand on failed plans.
    state.counters["arrivals_per_s"] =
        static_cast<double>(WanderingAgent::arrivals - arrivedBefore) / (kFrames / 60.0);
    state.counters["allocations_per_frame"] = static_cast<double>(during) / kFrames;
    if (during != 0)
        state.SkipWithError("the steady-state frame allocated");
}
BENCHMARK(BM_SixtyAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
