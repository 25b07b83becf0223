// Value animations per frame: the cost of stepping 1,000 running animations,
// and proof that a steady frame allocates nothing, while they run and while
// they keep finishing and being replaced from their completions.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "testkit/AllocationCounter.h"
#include "testkit/TestWorld.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::SceneObject;
using engine::Tween;
using engine::Vec3;
using engine::testing::AllocationCounter;

constexpr int kAnimations = 1000;
constexpr Ease kEases[] = {Ease::OutQuad,   Ease::InBack,   Ease::OutBack,
                           Ease::InOutQuad, Ease::OutCubic, Ease::Linear};

// A test world with `count` objects in its scene; its shutdown drops every animation.
class Stage {
public:
    explicit Stage(int count) {
        nodes_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) nodes_.push_back(&SceneObject::Create("n").GetNode());
    }
    const std::vector<Node*>& Nodes() const { return nodes_; }
    void Frame() { world_.Step(); }

private:
    engine::testing::TestWorld world_;
    std::vector<Node*> nodes_;
};

// Whether the counting operator new is the one in use (a counter that never moves proves
// nothing).
bool CountingWorks() {
    AllocationCounter::Start();
    std::vector<int> probe(16);
    benchmark::DoNotOptimize(probe.data());
    return AllocationCounter::Stop() > 0;
}

// Runs the timed frames and reports ns per animation and allocations per frame.
void Measure(benchmark::State& state, Stage& stage) {
    if (!CountingWorks()) {
        state.SkipWithError("the allocation counter is not in effect");
        return;
    }
    for (int i = 0; i < 120; ++i) stage.Frame();  // warm-up: pools reach their size
    AllocationCounter::Start();
    for (auto _ : state) stage.Frame();
    const double frames = static_cast<double>(state.iterations());
    const double perFrame = static_cast<double>(AllocationCounter::Stop()) / frames;
    state.SetItemsProcessed(state.iterations() * kAnimations);
    state.counters["per_animation"] = benchmark::Counter(
        frames * kAnimations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["running"] = static_cast<double>(engine::TweenSystem::Instance().ActiveCount());
    if (perFrame != 0.0)
        state.SkipWithError("a steady frame allocated memory");
}

// 1,000 endless animations of scale, position and one axis, with mixed easings.
void BM_Step1000Running(benchmark::State& state) {
    Stage stage(kAnimations);
    for (size_t i = 0; i < stage.Nodes().size(); ++i) {
        Node& node = *stage.Nodes()[i];
        const Ease ease = kEases[i % std::size(kEases)];
        switch (i % 3) {
            case 0:
                Tween::Scale(node, 1.2f, 0.5f).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tween::Move(node, Vec3(1, 2, 3), 0.7f).SetEase(ease).SetLoops(-1);
                break;
            default:
                Tween::LocalMoveY(node, 2.0f, 0.3f).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
        }
    }
    Measure(state, stage);
}
BENCHMARK(BM_Step1000Running)->Unit(benchmark::kMicrosecond);

// Each animation lasts 3 frames and its completion starts the next one: slots are
// reclaimed and reused every frame.
void Pulse(Node* node) {
    Tween::Scale(*node, node->LocalScale().x > 1.0f ? 1.0f : 1.2f, 0.05f)
        .SetEase(Ease::OutBack)
        .OnComplete([node] { Pulse(node); });
}

void BM_Step1000Replacing(benchmark::State& state) {
    Stage stage(kAnimations);
    for (Node* node : stage.Nodes()) Pulse(node);
    Measure(state, stage);
}
BENCHMARK(BM_Step1000Replacing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
