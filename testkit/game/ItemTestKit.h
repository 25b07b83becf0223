#pragma once
// What the item tests share: item kinds with meshes, piece templates as the game scene makes
// them, the managers item code leans on (item pool, item pieces, world record, game
// controller), a receiver that records its calls, and a silent audio backend that counts plays.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/data/ItemType.h"
#include "game/data/WorldDataController.h"
#include "game/item/IItemReceiver.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemPieces.h"
#include "game/world/GameController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace game::testing {

// Kinds of the tests: pieces 1 x 0.5 x 2 (money) and 1 x 1 x 1 (soda).
inline const ItemType& Money() {
    static const ItemType type{"money", engine::Mesh::Box(engine::Vec3(1.0f, 0.5f, 2.0f))};
    return type;
}
inline const ItemType& Soda() {
    static const ItemType type{"soda", engine::Mesh::Box(engine::Vec3(1.0f))};
    return type;
}

inline constexpr const char* kSendClipName = "send";

inline const engine::AudioClip& SendClip() {
    static const engine::AudioClip clip(kSendClipName, std::vector<int16_t>(220, 0));
    return clip;
}

// A piece of kind: tagged "Item", an off trigger box, the send sound and the item object.
inline engine::ObjectTemplate ItemTemplate(const ItemType& kind) {
    return engine::ObjectTemplate(kind.ItemName, [&kind](engine::SceneObject& root) {
        root.SetTag(std::string(ItemObject::kItemTag));
        root.AddComponent<corelib::PoolObject>();
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.SetIsTrigger(true);
        collider.SetEnabled(false);
        root.AddComponent<engine::AudioSource>().Clip = &SendClip();
        root.AddComponent<ItemObject>().ItemType = &kind;
    });
}

// The game controller and the item pieces it fronts for, on object.
inline GameController& AddGameController(engine::SceneObject& object) {
    return object.AddComponent<GameController>(object.AddComponent<ItemPieces>());
}

// The managers, built inside a scene builder: an item pool per kind, the world record under
// "WorldData" and the game controller with the pool.
inline corelib::SceneObjectPool& BuildItemManagers(std::vector<const ItemType*> kinds = {&Money(),
                                                                                         &Soda()},
                                                   std::int32_t piecesPerPool = 4) {
    auto& pool = engine::SceneObject::Create("Item Pool").AddComponent<corelib::SceneObjectPool>();
    for (const ItemType* kind : kinds) {
        pool.AddPool(corelib::SceneObjectPool::Pool(kind->ItemName, ItemTemplate(*kind),
                                                    piecesPerPool, true));
    }
    engine::SceneObject::Create("World Data")
        .AddComponent<WorldDataController>()
        .SetDataName("WorldData");
    AddGameController(engine::SceneObject::Create("Game")).itemPool = &pool;
    return pool;
}

// A receiver that wants one unit of anything and records every call. What it sets on a
// starting flight is scene data of the test.
class RecordingReceiver : public engine::Component, public IItemReceiver {
public:
    struct Call {
        ItemObject* item;
        std::int32_t count;
        std::string itemName;
        engine::Vec3 position;  // the item's world position at the call
        double gameTime;
        std::uint64_t frame;
    };

    engine::Vec3 Offset{0.0f};
    float LerpJump = 0.0f;
    bool AutoRemove = false;

    std::vector<Call> starts;
    std::vector<Call> ends;

    std::int32_t RequirementItemCount() const override { return 1; }
    const ItemType* RequirementItemType() const override { return nullptr; }
    bool IsItemReceiverAvailable() const override { return true; }
    engine::Node& ItemReceiverTransform() override { return GetNode(); }
    void OnItemReceivedStart(ItemObject& item) override {
        starts.push_back(Record(item));
        item.TargetPositionOffset = Offset;
        item.LerpJump = LerpJump;
        item.AutoRemove = AutoRemove;
    }
    void OnItemReceivedEnd(ItemObject& item) override { ends.push_back(Record(item)); }

private:
    static Call Record(ItemObject& item) {
        return {&item,
                item.Count,
                item.ItemType ? item.ItemType->ItemName : std::string(),
                item.GetNode().Position(),
                engine::Time::GameTime(),
                engine::Time::FrameCount()};
    }
};

// A silent audio backend installed for one scope, to count the plays of a clip.
class ScopedAudio {
public:
    ScopedAudio() : previous(engine::Audio::Install(&backend)) {}
    ~ScopedAudio() { engine::Audio::Install(previous); }
    ScopedAudio(const ScopedAudio&) = delete;
    ScopedAudio& operator=(const ScopedAudio&) = delete;

    int SendPlays() const { return backend.PlayCount(kSendClipName); }

private:
    engine::SilentAudioBackend backend;
    engine::AudioBackend* previous;
};

// A test that runs on the scene "Items": the managers plus what BuildScene adds.
class ItemSceneTest : public ::testing::Test {
protected:
    ItemSceneTest() {
        engine::SceneManager::RegisterScene("Items", [this](engine::Scene&) {
            pool = &BuildItemManagers();
            if (BuildScene)
                BuildScene();
        });
    }

    // (Re)loads the scene; its objects are created and the managers ready on return.
    void LoadItemScene() {
        engine::SceneManager::LoadScene("Items");
        world.Step();
    }

    static GameController& Game() { return *GameController::Instance(); }

    // A piece of kind standing for count units at position, ready to be sent (null: failure).
    static ItemObject* Spawn(const ItemType& kind, std::int32_t count,
                             engine::Vec3 position = engine::Vec3(0.0f)) {
        return Game().SpawnItem(position, kind.ItemName, count);
    }

    // A recording receiver on a new object at position.
    static RecordingReceiver& AddReceiver(engine::Vec3 position = engine::Vec3(0.0f)) {
        engine::SceneObject& object = engine::SceneObject::Create("Receiver");
        object.GetNode().SetPosition(position);
        return object.AddComponent<RecordingReceiver>();
    }

    std::function<void()> BuildScene;
    corelib::SceneObjectPool* pool = nullptr;
    ScopedServices services;
    ScopedAudio audio;
    engine::testing::TestWorld world{false};
};

}  // namespace game::testing
