#pragma once
// What the venue tests share: unlock points that build their objects without the show, cars
// as far as venues see them, and a silent audio backend that counts plays.
#include <string>
#include <vector>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Node.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "game/car/CarController.h"
#include "game/car/CarMoveState.h"
#include "game/car/CarQueueState.h"
#include "game/car/GoCarExitState.h"
#include "game/state_machine/SimpleAgent.h"
#include "game/state_machine/StateMachineController.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectVariant.h"

namespace game::testing {

// An unlock point and the object it builds. SetLevel stands for paid levels without the show:
// the first call binds the object to the point as a start-up does (Init); later calls show the
// object and select the new level's variant as a paid level's show does.
class TestBuilder {
public:
    // Adds an unlockable object of kind T to `object` and a point keyed `key` that builds it.
    template <typename T = UnlockableObject>
    static TestBuilder Add(engine::SceneObject& object, const std::string& key) {
        TestBuilder builder;
        builder.object = &object.AddComponent<T>();
        builder.point = &engine::SceneObject::Create(key + " Point").AddComponent<UnlockPoint>();
        builder.point->Key = key;
        builder.point->UnlockableObject = builder.object;
        return builder;
    }

    // A new variant object of kind V under the unlockable object, appended to its variants.
    template <typename V = UnlockableObjectVariant>
    V& AddVariant(const std::string& name) {
        engine::SceneObject& child = engine::SceneObject::Create(name, &object->GetNode());
        V& variant = child.AddComponent<V>();
        object->Variants.push_back(&variant);
        return variant;
    }

    void SetLevel(int levelIndex) {
        point->PointData().LevelIndex = levelIndex;
        if (bound) {
            object->Object().SetActive(true);
            object->UpdateVariant();
            return;
        }
        bound = true;
        object->Init(*point);
    }

    UnlockableObject& Object() const { return *object; }
    UnlockPoint& Point() const { return *point; }

private:
    UnlockableObject* object = nullptr;
    UnlockPoint* point = nullptr;
    bool bound = false;
};

// A car with what the venues drive: its agent, its line state and its way out of the site, in
// a pool of its own. The scene has no exit point, so GoExit sends it straight back into its
// pool (with a warning line): a car that has left is a car that is back in its pool.
inline constexpr const char* kCarPoolName = "Test Cars";

inline engine::ObjectTemplate CarTemplate() {
    return engine::ObjectTemplate("Car", [](engine::SceneObject& root) {
        root.AddComponent<corelib::PoolObject>();
        root.AddComponent<SimpleAgent>().MoveSpeed = 6.0f;
        auto& machine = root.AddComponent<StateMachineController>();
        machine.Layers.emplace_back();
        machine.Layers[0].BaseState = &root.AddComponent<CarMoveState>();
        root.AddComponent<CarQueueState>();
        root.AddComponent<GoCarExitState>();
        root.AddComponent<CarController>();
    });
}

inline corelib::SceneObjectPool& AddCarPool(int cars) {
    auto& pools =
        engine::SceneObject::Create(kCarPoolName).AddComponent<corelib::SceneObjectPool>();
    pools.AddPool(corelib::SceneObjectPool::Pool(kCarPoolName, CarTemplate(), cars, true));
    return pools;
}

// A car taken from the pool, standing at `position`.
inline CarController& TakeCar(corelib::SceneObjectPool& pools, const engine::Vec3& position) {
    corelib::PoolObject* car = pools.Take(kCarPoolName);
    car->GetNode().SetPosition(position);
    return *car->GetComponent<CarController>();
}

inline bool HasLeft(const CarController& car) {
    return car.GetComponent<corelib::PoolObject>()->IsReturned();
}

// A silent audio backend installed for one scope, to count the plays of each clip.
class CountingAudio {
public:
    CountingAudio() : previous(engine::Audio::Install(&backend)) {}
    ~CountingAudio() { engine::Audio::Install(previous); }
    CountingAudio(const CountingAudio&) = delete;
    CountingAudio& operator=(const CountingAudio&) = delete;

    int Plays(const engine::AudioClip& clip) const { return backend.PlayCount(clip.Name()); }

private:
    engine::SilentAudioBackend backend;
    engine::AudioBackend* previous;
};

// A short clip of silence named `name`.
inline engine::AudioClip Clip(const std::string& name) {
    return engine::AudioClip(name, std::vector<int16_t>(2205, 0));
}

}  // namespace game::testing
