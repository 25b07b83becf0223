// Trigger contacts of a populated site: a thousand colliders, of which a few
// triggers (the avatar's and the workers' volumes) move every frame and the
// rest (pads, piles, walls) stand still. One iteration is one frame's contact
// step: the movers move, contacts are found, messages are delivered.
// "allocs/frame" counts heap allocations inside the timed frames; a steady
// frame should show 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "testkit/AllocationCounter.h"

namespace {

using namespace engine;

// Counts what it hears, so that delivery is part of the measured work.
class Listener : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
    long enters = 0;
    long exits = 0;
};

struct Site {
    std::vector<Node*> movers;
    std::vector<Listener*> listeners;
};

// Still colliders on a jittered lattice over a square site, in groups under area
// parents as the scene builds them; moving trigger spheres on circles across it.
Site BuildSite(int colliders, int movingTriggers) {
    Site site;
    const int still = colliders - movingTriggers;
    const int perSide = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(still))));
    const float spacing = 3.0f;
    std::vector<SceneObject*> areas;
    for (int a = 0; a < 10; ++a) areas.push_back(&SceneObject::Create("Area"));
    for (int i = 0; i < still; ++i) {
        SceneObject& object =
            SceneObject::Create("Still", &areas[static_cast<size_t>(i % 10)]->GetNode());
        const float jitter = static_cast<float>((i * 7919) % 100) / 100.0f;
        object.GetNode().SetPosition({static_cast<float>(i % perSide) * spacing + jitter, 0.0f,
                                      static_cast<float>(i / perSide) * spacing - jitter});
        if (i % 2 == 0) {
            auto& box = object.AddComponent<BoxCollider>();
            box.SetSize({1.0f + jitter, 1.0f, 1.0f + jitter});
            box.SetIsTrigger(i % 10 == 0);  // a few pads are triggers themselves
        } else {
            object.AddComponent<SphereCollider>().SetRadius(0.5f + jitter * 0.5f);
        }
    }
    for (int i = 0; i < movingTriggers; ++i) {
        SceneObject& object = SceneObject::Create("Mover");
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(1.0f);
        sphere.SetIsTrigger(true);
        site.listeners.push_back(&object.AddComponent<Listener>());
        site.movers.push_back(&object.GetNode());
    }
    return site;
}

void MoveMovers(const Site& site, int frame, float extent) {
    for (size_t i = 0; i < site.movers.size(); ++i) {
        const float phase = static_cast<float>(frame) * 0.01f + static_cast<float>(i);
        const float radius = extent * (0.2f + 0.07f * static_cast<float>(i));
        site.movers[i]->SetPosition(
            {extent + radius * std::cos(phase), 0.0f, extent + radius * std::sin(phase * 1.3f)});
    }
}

void BM_TriggerContacts(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    const int movingTriggers = static_cast<int>(state.range(1));
    SceneManager::Reset();
    FrameSystems::ResetAll();
    Lifecycle::Reset();
    SceneManager::CreateScene("Bench");
    ContactSystem& contacts = ContactSystem::Instance();
    contacts.Reserve(static_cast<size_t>(colliders), 512);
    const Site site = BuildSite(colliders, movingTriggers);
    const float extent = std::sqrt(static_cast<float>(colliders)) * 1.5f;

    // Warm up: movers visit their whole paths once, so buffers reach their size.
    int frame = 0;
    for (; frame < 700; ++frame) {
        MoveMovers(site, frame, extent);
        contacts.Step();
    }
    engine::testing::AllocationCounter::Start();
    long frames = 0;
    for (auto _ : state) {
        MoveMovers(site, frame++, extent);
        contacts.Step();
        ++frames;
    }
    const long allocated = engine::testing::AllocationCounter::Stop();
    long messages = 0;
    for (const Listener* listener : site.listeners) messages += listener->enters + listener->exits;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(frames));
    state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts.ContactCount()));
    state.counters["colliders"] = benchmark::Counter(static_cast<double>(contacts.ColliderCount()));
    state.counters["msgs/frame"] =
        benchmark::Counter(static_cast<double>(messages) / static_cast<double>(frame));
    SceneManager::Reset();
    FrameSystems::ResetAll();
    Lifecycle::Reset();
}

BENCHMARK(BM_TriggerContacts)
    ->Args({1000, 10})
    ->Args({4000, 10})
    ->Args({1000, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
