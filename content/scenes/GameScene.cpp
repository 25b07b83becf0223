#include "content/scenes/GameScene.h"

#include <cstdint>
#include <string>
#include <vector>

#include "content/hud/HudBuilder.h"
#include "content/hud/SettingsBuilder.h"
#include "content/site/SiteBuilder.h"
#include "content/tables/Balance.h"
#include "content/tables/ItemCatalog.h"
#include "content/wiring/CustomerRoadBuilder.h"
#include "content/wiring/GameplayBuilder.h"
#include "content/wiring/MissionBuilder.h"
#include "content/wiring/SoundBank.h"
#include "content/wiring/WorkerBuilder.h"
#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemType.h"
#include "game/data/WorldDataController.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemPieces.h"
#include "game/item/ItemStackGrid.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"

namespace content {

namespace {

// Trigger box of a piece whose kind has no mesh to take its size from.
constexpr engine::Vec3 kPieceSize{0.5f, 0.25f, 0.5f};
// Contact layer of the pieces: nothing on a piece listens to another piece, so pieces stacked
// in a pile or a hand make no contacts with each other.
constexpr int kPieceLayer = 1;

// A piece of one item kind: tagged for the avatar's pick-up contacts, with a trigger box that
// stays off (not collectible) until a holder switches it on, and the send sound.
engine::ObjectTemplate ItemPieceTemplate(const std::string& kind) {
    const game::ItemType* type = ItemCatalog::Current().Get(kind);
    const bool money = kind == game::ItemType::kMoney;
    return engine::ObjectTemplate(kind, [type, money](engine::SceneObject& root) {
        root.SetTag(std::string(game::ItemObject::kItemTag));
        root.AddComponent<corelib::PoolObject>();
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.SetIsTrigger(true);
        collider.SetLayer(kPieceLayer);
        collider.SetContactMask(~(std::uint32_t{1} << kPieceLayer));
        if (const engine::Mesh* mesh = type ? type->Mesh.get() : nullptr) {
            collider.SetSize(mesh->LocalBounds().Size());
            collider.SetCenter(mesh->LocalBounds().Center());
        } else {
            collider.SetSize(kPieceSize);
        }
        collider.SetEnabled(false);
        auto& sound = root.AddComponent<engine::AudioSource>();
        sound.Clip = &SoundBank::PieceSound(money);
        if (type && type->Mesh) {
            root.AddComponent<engine::MeshRenderer>(type->Mesh, type->Material, true);
        }
        auto& item = root.AddComponent<game::ItemObject>();
        item.ItemType = type;
        item.collectSound = &sound;
    });
}

// One pool of pieces per item kind, named after it; SizeItemPools sets how many it starts with.
corelib::SceneObjectPool& BuildItemPool(const Balance& balance) {
    auto& pool = engine::SceneObject::Create("Item Pool").AddComponent<corelib::SceneObjectPool>();
    for (const std::string& kind : balance.ItemKinds) {
        pool.AddPool(corelib::SceneObjectPool::Pool(kind, ItemPieceTemplate(kind),
                                                    balance.ItemPoolSize, true));
    }
    return pool;
}

// Every grid on the site filling up must not grow a pool during play: each kind's pool starts
// with a piece for every grid slot of that kind, on top of the loose pieces (in flight, carried,
// on display) that ItemPoolSize allows for. Runs before the pools are created and pre-warmed.
void SizeItemPools(const engine::Scene& scene, corelib::SceneObjectPool& pool) {
    std::vector<game::ItemStackGrid*> grids;
    for (const engine::Node* root : scene.Roots())
        root->Object().GetComponentsInChildren(grids, true);
    for (const game::ItemStackGrid* grid : grids) {
        if (!grid->ItemType)
            continue;
        if (corelib::SceneObjectPool::Pool* kind = pool.GetPool(grid->ItemType->ItemName))
            kind->InstanceCount += grid->SlotCount();
    }
}

void BuildGameData(const Balance& balance) {
    auto& controller =
        engine::SceneObject::Create("Game Data").AddComponent<game::GameDataController>();
    controller.SetDataName(std::string(GameScene::kGameDataKey));
    controller.ItemList = &ItemCatalog::Current().Items();
    game::GameData newGame;
    newGame.BagData.GetItem(game::ItemType::kMoney).SetItemCount(balance.StartMoney);
    controller.SetData(std::move(newGame));
}

void BuildWorldData() {
    auto& controller =
        engine::SceneObject::Create("World Data").AddComponent<game::WorldDataController>();
    controller.SetDataName(std::string(GameScene::kWorldDataKey));
}

void BuildGameController(corelib::SceneObjectPool& itemPool) {
    engine::SceneObject& object = engine::SceneObject::Create("Game Controller");
    auto& controller =
        object.AddComponent<game::GameController>(object.AddComponent<game::ItemPieces>());
    controller.itemPool = &itemPool;
    controller.arrow3DPrefab = MissionBuilder::ArrowTemplate();
}

void BuildWorld(const Balance& balance, engine::SceneObject* exit) {
    engine::SceneObject& world = engine::SceneObject::Create("World");
    auto& controller = world.AddComponent<game::WorldController>();
    // Where cars leave the site; the site layout places it.
    if (exit) {
        controller.ExitPoint = &exit->GetNode();
    }
    for (const Balance::Level& level : balance.Levels) {
        controller.Levels.push_back(
            game::WorldLevelInfo{level.RequirementStar,
                                 ItemCatalog::Current().Get(level.RewardType), level.RewardCount});
    }
}

}  // namespace

void GameScene::Build(engine::Scene& scene) {
    const Balance& balance = Balance::Current();
    const SitePlaces places = SiteBuilder::Build();
    corelib::SceneObjectPool& itemPool = BuildItemPool(balance);
    BuildGameData(balance);
    BuildWorldData();
    BuildGameController(itemPool);
    BuildWorld(balance, places.Exit);
    HudBuilder::Build();
    GameplayBuilder::Build(balance, places);
    CustomerRoadBuilder::Build(places);
    WorkerBuilder::Build(balance, places);
    MissionBuilder::Build(balance, places);
    SizeItemPools(scene, itemPool);
    SettingsBuilder::SetMusic(SoundBank::AddMusic());
}

}  // namespace content
