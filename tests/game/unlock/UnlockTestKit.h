#pragma once
// What the unlock tests share: a site scene with the managers an unlock point leans on (records,
// item pool, game controller, world controller with a level table, camera, avatar), unlock
// points and unlockable objects built as the scene data builds them, the stored world record
// written before a load, and a way to pay money into a point.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corelib/save/SaveStore.h"
#include "engine/math/Types.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/GameCamera.h"
#include "game/character/CharacterController.h"
#include "game/data/GameData.h"
#include "game/data/GameDataController.h"
#include "game/data/WorldData.h"
#include "game/data/WorldDataController.h"
#include "game/item/ItemObject.h"
#include "game/ui/TextDisplay.h"
#include "game/unlock/SubUnlockableObject.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectVariant.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "testkit/game/ScopedServices.h"

namespace game::testing {

inline constexpr const char* kWorldDataName = "WorldData";
inline constexpr const char* kGameDataName = "GameData";
// Stars of the level table's only row: more than any test awards, so no level-up interferes.
inline constexpr std::int32_t kStarsPerPlayerLevel = 1000;
// Where the avatar stands and where the shows look, far enough apart for real camera flights.
inline const engine::Vec3 kAvatarPosition{0.0f, 0.0f, 0.0f};
inline const engine::Vec3 kObjectPosition{6.0f, 0.0f, 0.0f};

// An unlock point with every part of its UI, as a child of parent.
inline UnlockPoint& AddUnlockPoint(engine::Node& parent, const std::string& key,
                                   std::vector<UnlockPointLevelInfo> levels,
                                   bool defaultActive = true) {
    engine::SceneObject& object = engine::SceneObject::Create("Unlock Point " + key, &parent);
    object.GetNode().SetPosition(engine::Vec3(2.0f, 0.0f, 0.0f));
    UnlockPoint& point = object.AddComponent<UnlockPoint>();
    point.Key = key;
    point.DefaultActive = defaultActive;
    point.Levels = std::move(levels);
    point.Body = &engine::SceneObject::Create("Body", &object.GetNode());
    point.unlockUI = &engine::SceneObject::Create("Unlock UI", &object.GetNode());
    point.lockUI = &engine::SceneObject::Create("Lock UI", &object.GetNode());
    engine::Node& unlockUI = point.unlockUI->GetNode();
    engine::SceneObject& price = engine::SceneObject::Create("Price", &unlockUI);
    point.PriceText = &price.AddComponent<TextDisplay>();
    point.PriceText->text = &price.AddComponent<engine::Text>();
    point.PriceText->body = &price.GetNode();
    point.CurrentLevelText =
        &engine::SceneObject::Create("Level", &unlockUI).AddComponent<engine::Text>("Unlock");
    point.ProggressBar =
        &engine::SceneObject::Create("Bar", &unlockUI).AddComponent<engine::Image>();
    point.RequiredLevelText = &engine::SceneObject::Create("Required", &point.lockUI->GetNode())
                                   .AddComponent<engine::Text>();
    return point;
}

// An unlockable object of kind T (UnlockableObject or a kind of it) under parent, with a body,
// a focus point, one active and one passive object, `variants` variants of kind V and `subs`
// sub-objects, bound to point.
template <typename T = UnlockableObject, typename V = UnlockableObjectVariant>
T& AddUnlockableObject(engine::Node& parent, UnlockPoint& point, int variants, int subs = 0) {
    engine::SceneObject& object = engine::SceneObject::Create("Unlockable", &parent);
    object.GetNode().SetPosition(kObjectPosition);
    T& unlockable = object.AddComponent<T>();
    unlockable.Body = &engine::SceneObject::Create("Body", &object.GetNode());
    unlockable.FocusPoint = &engine::SceneObject::Create("Focus", &object.GetNode()).GetNode();
    unlockable.ActiveObjects.push_back(&engine::SceneObject::Create("Active", &parent));
    unlockable.PassiveObjects.push_back(&engine::SceneObject::Create("Placeholder", &parent));
    for (int i = 0; i < variants; ++i) {
        engine::SceneObject& variant =
            engine::SceneObject::Create("Variant " + std::to_string(i), &object.GetNode());
        unlockable.Variants.push_back(&variant.AddComponent<V>());
    }
    for (int i = 0; i < subs; ++i) {
        engine::SceneObject& sub = engine::SceneObject::Create("Sub " + std::to_string(i), &parent);
        sub.GetNode().SetPosition(kObjectPosition + engine::Vec3(0.0f, 0.0f, 4.0f * (i + 1)));
        SubUnlockableObject& subObject = sub.AddComponent<SubUnlockableObject>();
        subObject.Body = &engine::SceneObject::Create("Body", &sub.GetNode());
        subObject.FocusPoint = &sub.GetNode();
        unlockable.SubUnlocableObjects.push_back(&subObject);
    }
    point.UnlockableObject = &unlockable;
    return unlockable;
}

// A test on the scene "Site": the managers, then what BuildSite adds under the world object.
// The record stored before LoadSite is what the site starts from, as after a restart.
class UnlockSiteTest : public ::testing::Test {
protected:
    UnlockSiteTest() {
        engine::SceneManager::RegisterScene("Site", [this](engine::Scene&) { BuildManagers(); });
        engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    }

    // Writes the world record the next load reads: a new one, changed by edit. A loaded site is
    // unloaded first, since it saves its own record as it goes.
    void StoreWorld(const std::function<void(WorldData&)>& edit) {
        if (WorldDataController::Instance()) {
            engine::SceneManager::LoadScene("Empty");
            world.Step();
        }
        WorldData record;
        edit(record);
        corelib::SaveStore::Write(kWorldDataName, record.ToJson());
    }

    // (Re)loads the site and runs its first frame; its objects are created, the points started
    // and the navigation built on return.
    void LoadSite() {
        engine::SceneManager::LoadScene("Site");
        world.Step(2);
        ASSERT_NE(WorldController::Instance(), nullptr);
    }

    static WorldData& World() { return WorldDataController::Instance()->Data(); }
    static UnlockPointData& Record(const std::string& key) {
        return World().GetUnlockPointData(key);
    }
    static CharacterController& Avatar() { return *CharacterController::Instance(); }
    static GameCamera& Camera() { return *GameCamera::Instance(); }

    // The records as the store holds them now (new ones when none is stored).
    WorldData StoredWorld() const { return Stored<WorldData>(kWorldDataName); }
    GameData StoredGame() const { return Stored<GameData>(kGameDataName); }

    // Sends a money piece of count straight into point; it lands half a second later.
    static void Pay(UnlockPoint& point, std::int32_t count) {
        ItemObject* piece =
            GameController::Instance()->SpawnItem(kAvatarPosition, ItemType::kMoney, count);
        ASSERT_NE(piece, nullptr);
        piece->Send(point);
    }
    // Runs frames until the piece has landed.
    void Land() { world.Run(1.0 / ItemObject::kFlightSpeed + 0.05); }

    // Steps frames until done() holds, at most maxSeconds of game time; whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10.0) {
        return world.RunUntil(done, maxSeconds);
    }

    std::function<void(engine::Node& world)> BuildSite;
    ScopedServices services;
    ScopedAudio audio;
    engine::testing::TestWorld world{false};

private:
    template <typename Record>
    Record Stored(const char* key) const {
        Record record;
        const std::optional<engine::JsonValue> json =
            engine::Json::Parse(services.prefs.GetString(key, ""));
        EXPECT_TRUE(json && record.FromJson(*json)) << key << " is stored";
        return record;
    }

    void BuildManagers() {
        engine::SceneObject::Create("Game Data")
            .AddComponent<GameDataController>()
            .SetDataName(kGameDataName);
        pool = &BuildItemManagers({&Money()});
        engine::SceneObject& avatar = engine::SceneObject::Create("Avatar");
        avatar.SetTag(CharacterController::kPlayerTag);
        avatar.GetNode().SetPosition(kAvatarPosition);
        avatar.AddComponent<engine::NavAgent>();
        avatar.AddComponent<CharacterController>();
        engine::SceneObject& camera = engine::SceneObject::Create("Main Camera");
        camera.AddComponent<GameCamera>().Target = &avatar;
        engine::SceneObject& root = engine::SceneObject::Create("World");
        root.AddComponent<WorldController>().Levels = {{kStarsPerPlayerLevel, nullptr, 0}};
        if (BuildSite)
            BuildSite(root.GetNode());
    }

    corelib::SceneObjectPool* pool = nullptr;
};

}  // namespace game::testing
