/*
 * Turns the balance file's mission rows into a chain of mission objects on the world object.
 * Before the chain is added, the stores and the car wash are moved under the world and given
 * pointers to their supply points and pads. Those pointers are found by searching the finished
 * site, so the pads and their item sources must exist by then. A separate function builds the
 * arrow shown over mission targets, on whatever root the template hands it.
 */
#include "content/wiring/MissionBuilder.h"

#include <memory>
#include <utility>

#include "content/site/SitePlaces.h"
#include "content/tables/Balance.h"
#include "content/wiring/UnlockBuilder.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/item/ItemSourcePoint.h"
#include "game/mission/ClearCarAreaMission.h"
#include "game/mission/CollectItemGridMission.h"
#include "game/mission/SellTicketMission.h"
#include "game/mission/StorangeMission.h"
#include "game/mission/StoreMission.h"
#include "game/mission/UnlockPointsMission.h"
#include "game/mission/WorldMissionController.h"
#include "game/points/StopPoint.h"
#include "game/store/CarWashController.h"
#include "game/store/StoreController.h"
#include "game/world/Arrow3D.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

const engine::Vec4 kArrowColor{1.0f, 0.45f, 0.1f, 1.0f};
constexpr float kArrowGlow = 0.6f;

// Picks the mission class by the row's Kind and copies just the fields that class uses. The focus
// settings shared by all kinds are left to Build.
std::unique_ptr<game::WorldMissionType> MakeMission(const Balance::Mission& row) {
    if (row.Kind == "CollectItemGridMission") {
        auto mission = std::make_unique<game::CollectItemGridMission>();
        mission->Key = row.Key;
        return mission;
    }
    if (row.Kind == "SellTicketMission") {
        auto mission = std::make_unique<game::SellTicketMission>();
        mission->BoxOfficeName = row.BoxOfficeName;
        return mission;
    }
    if (row.Kind == "StorangeMission") {
        auto mission = std::make_unique<game::StorangeMission>();
        mission->Path = row.Path;
        return mission;
    }
    if (row.Kind == "StoreMission") {
        auto mission = std::make_unique<game::StoreMission>();
        mission->StorePath = row.StorePath;
        return mission;
    }
    if (row.Kind == "UnlockPointsMission") {
        auto mission = std::make_unique<game::UnlockPointsMission>();
        mission->EnableArrow3D = row.EnableArrow3D;
        // The points keep the order of the row.
        for (const Balance::Mission::Point& point : row.UnlockPointInfos)
            mission->UnlockPointInfos.push_back({.Key = point.Key, .TargetLevel = point.TargetLevel});
        return mission;
    }
    // Every Kind not matched above ends here, and this mission takes no fields from the row. A new
    // kind therefore needs its own branch before this line.
    return std::make_unique<game::ClearCarAreaMission>();
}

// Reparents the place while keeping where it stands in the world. A null place is skipped, so a
// site may lack it.
void MoveUnderWorld(SceneObject* place, engine::Node& world) {
    if (place)
        place->GetNode().SetParent(&world, true);
}

// Finds the first stand that hands out `item`. Kinds are compared by pointer, so both sides must
// hold the same catalog entry, not equal copies. PadBuilder puts the source points on take pads
// below the stands, hence the search through children and the need to build the pads first. Null
// when no stand matches or `item` is null.
game::ItemSourcePoint* SupplyOf(const SitePlaces& places, const game::ItemType* item) {
    for (const SitePlaces::Supply& supply : places.Supplies) {
        auto* source =
            supply.Stand ? supply.Stand->GetComponentInChildren<game::ItemSourcePoint>(true) : nullptr;
        if (source && item && source->ItemType == item)
            return source;
    }
    return nullptr;
}

// Looks on the place's own object, not on its children: the StopPoint must sit directly on the
// input or output point. Null for a missing place or one without a pad.
game::StopPoint* PadOf(SceneObject* place) {
    return place ? place->GetComponent<game::StopPoint>() : nullptr;
}

// What the store and car-wash missions point at: where each station's goods are picked up and
// the pads where they are handed over and taken out.
void WireGuidance(const SitePlaces& places) {
    for (const SitePlaces::Store& place : places.Stores) {
        auto* store = place.Root ? place.Root->GetComponent<game::StoreController>() : nullptr;
        if (!store)
            continue;
        // InItem must be set on the store before this, as it is the key of the search; with a null
        // InItem the store gets no Storage.
        store->Storage = SupplyOf(places, store->InItem);
        store->InStopPoint = PadOf(place.InputPoint);
        store->OutStopPoint = PadOf(place.OutputPoint);
    }
    if (auto* wash = places.Wash.Root ? places.Wash.Root->GetComponent<game::CarWashController>()
                                      : nullptr) {
        wash->itemSourcePoint = SupplyOf(places, wash->InItem);
        wash->inStopPoint = PadOf(places.Wash.SupplyPoint);
    }
}

void BuildArrow(SceneObject& root) {
    // The meshes and the paint are made on the first call and shared by every arrow built later.
    static const std::shared_ptr<const engine::Mesh> head = engine::Mesh::Cone(0.55f, 0.8f, 16);
    static const std::shared_ptr<const engine::Mesh> shaft =
        engine::Mesh::Cylinder(0.2f, 0.8f, 12);
    static const std::shared_ptr<engine::Material> paint =
        std::make_shared<engine::Material>("Mission Arrow", kArrowColor, kArrowGlow);
    root.AddComponent<game::Arrow3D>();
    // The visual has to be the root's first child, so nothing may be created under the root before
    // it.
    engine::Node& visual = SceneObject::Create("Visual", &root.GetNode()).GetNode();
    SceneObject& tip = SceneObject::Create("Head", &visual);
    tip.GetNode().SetLocalPosition(Vec3(0.0f, 0.4f, 0.0f));
    // Half a turn about x puts the cone upside down, so its tip points at the target below.
    tip.GetNode().SetLocalRotation(engine::Math::Euler(180.0f, 0.0f, 0.0f));
    tip.AddComponent<engine::MeshRenderer>(head, paint, false);
    SceneObject& body = SceneObject::Create("Shaft", &visual);
    // The shaft is 0.8 tall and centred at 1.2, so it runs from 0.8 to 1.6, above the head centred
    // at 0.4.
    body.GetNode().SetLocalPosition(Vec3(0.0f, 1.2f, 0.0f));
    body.AddComponent<engine::MeshRenderer>(shaft, paint, false);
}

}  // namespace

// Without the world object nothing is moved, wired or chained.
void MissionBuilder::Build(const Balance& balance, const SitePlaces& places) {
    SceneObject* world = SceneObject::Find(UnlockBuilder::kWorldName);
    if (!world)
        return;
    for (const SitePlaces::Store& store : places.Stores)
        MoveUnderWorld(store.Root, world->GetNode());
    MoveUnderWorld(places.Wash.Root, world->GetNode());
    WireGuidance(places);
    auto& chain = world->AddComponent<game::WorldMissionController>();
    for (const Balance::Mission& row : balance.Missions) {
        std::unique_ptr<game::WorldMissionType> mission = MakeMission(row);
        // These three apply to every kind and are set while `mission` still owns the object; after
        // the move below it is null.
        mission->EnableFocus = row.EnableFocus;
        mission->StartFocusDelay = row.StartFocusDelay;
        mission->SpaceFocusDelay = row.SpaceFocusDelay;
        chain.missions.push_back(std::move(mission));
    }
}

// BuildArrow is handed over as the function that furnishes a root, so no arrow is made here.
engine::ObjectTemplate MissionBuilder::ArrowTemplate() {
    return engine::ObjectTemplate("Mission Arrow", BuildArrow);
}

}  // namespace content
