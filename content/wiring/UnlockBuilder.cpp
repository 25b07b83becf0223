#include "content/wiring/UnlockBuilder.h"

#include <string>
#include <vector>

#include "content/site/SitePlaces.h"
#include "content/tables/Balance.h"
#include "content/wiring/PadKit.h"
#include "content/wiring/UnlockPointKit.h"
#include "content/wiring/UpgradeTables.h"
#include "engine/nav/NavObstacle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/data/WorldDataController.h"
#include "game/points/StopPoint.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UpgradeableValueDisplay.h"
#include "game/upgrade/UpgradeableValueType.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Kit = UnlockPointKit;
// The kit's parts, under the names this builder calls them by.
constexpr auto& AddPoint = UnlockPointKit::AddPoint;
constexpr auto& MakeUnlockable = UnlockPointKit::MakeUnlockable;

const engine::Vec4 kUpgradeColor{0.35f, 0.7f, 1.0f, 1.0f};
// A building blocks the way by its footprint once built.
const Vec3 kBuildingFootprint{4.0f, 1.0f, 3.0f};
// The upgrade pads beside the board, on its north side, towards the plaza.
const Vec2 kSpeedPad{1.3f, -2.2f};
const Vec2 kCapacityPad{-1.3f, -2.2f};

// A place a new game starts with: its point's one level is free, and the new-game world record
// holds that level as paid, so the place is built from the first frame without a show. A saved
// record made before the place had a point lacks it; there the free level completes as soon as
// the point starts (with its show), so an old game gets the place too.
// Its point's key is the place's name.
void BuildStartingPlace(engine::Node& world, SceneObject& place) {
    constexpr game::UnlockPointLevelInfo kFreeLevel{.RequiredPrice = 0, .Stars = 0};
    const std::string& key = place.Name();
    game::UnlockPoint& point = AddPoint(world, key, place.GetNode().Position(), {kFreeLevel}, true);
    MakeUnlockable(place, point);
    if (auto* object = SceneObject::Find(UnlockBuilder::kWorldDataName)) {
        if (auto* record = object->GetComponent<game::WorldDataController>())
            record->Data().GetUnlockPointData(key).LevelIndex = 1;
    }
}

void BuildStartingPlaces(engine::Node& world, const SitePlaces::CinemaArea& area) {
    BuildStartingPlace(world, *area.Root);
    if (!area.Spaces.empty())
        BuildStartingPlace(world, *area.Spaces.front().Root);
}

void BuildSpaces(engine::Node& world, const Balance& balance, const SitePlaces::CinemaArea& area) {
    for (size_t i = 0; i < balance.SpaceLevels.size(); ++i) {
        // Space 1 is built in a new game; the table starts at space 2.
        if (i + 1 >= area.Spaces.size())
            break;
        SceneObject& space = *area.Spaces[i + 1].Root;
        // The mission chain switches each space's point on.
        game::UnlockPoint& point = AddPoint(world, space.Name(), space.GetNode().Position(),
                                            {balance.SpaceLevels[i]}, false);
        MakeUnlockable(space, point);
    }
}

void BuildBuildings(engine::Node& world, const Balance& balance, const SitePlaces& places) {
    for (const Balance::Building& building : balance.Buildings) {
        SceneObject* place = places.Building(building.Place);
        if (!place)
            continue;
        const engine::Node& node = place->GetNode();
        const Vec3 pad = node.TransformPoint(Vec3(building.Pad.x, 0.0f, building.Pad.y));
        // The mission chain switches the point on, level by level.
        game::UnlockPoint& point =
            AddPoint(world, building.Place, Vec3(pad.x, 0.0f, pad.z), building.Levels, false);
        MakeUnlockable(*place, point);
        place->AddComponent<engine::NavObstacle>(
            engine::NavShape::Box(Vec3(0.0f), kBuildingFootprint));
    }
}

// A pad that buys the next level of `value`, with the value and price on a board beside it.
void BuildUpgrade(engine::Node& boardPlace, const char* name, const char* key, Vec2 at,
                  game::UpgradeableValueType& value) {
    game::StopPoint& pad = PadKit::AddPad(std::string(name) + " Pad", boardPlace, at,
                                          PadKit::kUpgradePad, kUpgradeColor);
    SceneObject& board =
        PadKit::Board(std::string(name) + " Display", boardPlace,
                      Vec3(at.x, Kit::kBoardOffset.y, at.y - Kit::kBoardOffset.z), Kit::kBoardSize);
    PadKit::Label(board, "Name", name, Kit::kSmallFont, 55.0f);
    auto& display = board.AddComponent<game::UpgradeableValueDisplay>();
    display.key = key;
    display.upgradeableValueType = &value;
    display.valueText = &PadKit::Label(board, "Value", "", Kit::kSmallFont, 10.0f);
    display.valueText->SetRichText(true);
    display.priceText = &PadKit::Label(board, "Price", "", Kit::kPriceFont, -40.0f);
    display.upgradeButton = &pad.Object();
    display.maxLevel = &PadKit::Label(board, "Max", "MAX", Kit::kPriceFont, -40.0f).Object();
    pad.OnEnterEvent.Add([&display] { display.Upgrade(); });
}

void BuildUpgrades(SceneObject* board) {
    if (!board)
        return;
    BuildUpgrade(board->GetNode(), "Speed", UpgradeTables::kSpeedKey, kSpeedPad,
                 UpgradeTables::Speed());
    BuildUpgrade(board->GetNode(), "Capacity", UpgradeTables::kCapacityKey, kCapacityPad,
                 UpgradeTables::Capacity());
}

}  // namespace

void UnlockBuilder::Build(const Balance& balance, const SitePlaces& places) {
    SceneObject* world = SceneObject::Find(kWorldName);
    if (!world)
        return;
    if (places.CinemaAreas.size() >= static_cast<size_t>(kCinemaArea)) {
        const SitePlaces::CinemaArea& area = places.CinemaAreas[kCinemaArea - 1];
        BuildStartingPlaces(world->GetNode(), area);
        BuildSpaces(world->GetNode(), balance, area);
    }
    BuildBuildings(world->GetNode(), balance, places);
    BuildUpgrades(places.UpgradeBoard);
}

}  // namespace content
