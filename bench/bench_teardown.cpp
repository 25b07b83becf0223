// Teardown of many objects: destroying them all in one frame, and unloading a scene that holds
// them. Each object has a per-frame component and every fourth a trigger box, so the frame
// lists and the contact system take part; half the objects are roots, half children of them.
// Only the teardown is timed (the frame that applies the destroys, or the load that replaces
// the scene); building the objects is not.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace {

using engine::SceneObject;

class Ticker : public engine::Component {
public:
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

// `count` objects in pairs of a root and its child, in creation order.
std::vector<SceneObject*> BuildObjects(int count) {
    std::vector<SceneObject*> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::Node* parent = i % 2 == 1 ? &objects.back()->GetNode() : nullptr;
        SceneObject& object = SceneObject::Create("Object", parent);
        object.GetNode().SetPosition(
            {static_cast<float>(i % 128) * 2.0f, 0.0f, static_cast<float>(i / 128) * 2.0f});
        object.AddComponent<Ticker>();
        if (i % 4 == 0)
            object.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        objects.push_back(&object);
    }
    return objects;
}

void BM_DestroyInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::testing::TestWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<SceneObject*> objects = BuildObjects(count);
        world.Step();
        state.ResumeTiming();
        for (SceneObject* object : objects) SceneObject::Destroy(object);
        world.Step();
    }
}
BENCHMARK(BM_DestroyInOneFrame)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_UnloadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::testing::TestWorld world(false);
    engine::SceneManager::RegisterScene("Crowded",
                                        [count](engine::Scene&) { BuildObjects(count); });
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadScene("Crowded");
        world.Step(2);
        state.ResumeTiming();
        engine::SceneManager::LoadScene("Empty");
        world.Step();
    }
}
BENCHMARK(BM_UnloadScene)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
