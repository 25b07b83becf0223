/*
 * Turns the live scenes into a list of stations the autopilot can choose from, together with the
 * avatar's state and the snacks cars may want. Look drives the work in a fixed order: arrow
 * targets, avatar, pads, piles, mission marks, cars. Piles need the avatar's position and the
 * marks need the finished station list. Pads are told apart by PointName, and the components
 * around them supply the details; a pad whose expected component is absent gives no station.
 */
#include "autopilot/SiteView.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <string_view>

#include "content/wiring/PadKit.h"
#include "game/car/CarController.h"
#include "game/character/CharacterController.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/CinemaArea.h"
#include "game/data/GameDataController.h"
#include "game/data/IntData.h"
#include "game/data/ItemType.h"
#include "game/interaction/PortableItemReceiverAbility.h"
#include "game/item/IItemReceiver.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemSourcePoint.h"
#include "game/item/ItemStackGrid.h"
#include "game/item/VerticalItemStack.h"
#include "game/points/TimeProggressPoint.h"
#include "game/queue/ObjectQueue.h"
#include "game/queue/ObjectQueuePoint.h"
#include "game/store/CarWashController.h"
#include "game/store/StoreController.h"
#include "game/store/StoreItemSource.h"
#include "game/unlock/UnlockPoint.h"
#include "game/upgrade/UpgradeableValueType.h"
#include "game/world/GameController.h"
#include "game/world/LevelUpPanel.h"

namespace autopilot {

namespace {

// Height is left out, so an arrow hovering straight above a pad is at distance 0 from it, and (0,
// 5, 0) and (3, 0, 4) are 5 apart.
float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

bool Is(const game::StopPoint& pad, const char* kind) {
    return pad.PointName == kind;
}

// What a source on a pad hands out.
const game::ItemType* SourceItem(const game::ItemSourcePointBase& source) {
    // Null comes back for a store source without a store controller and for a source of neither
    // class.
    if (const auto* supply = dynamic_cast<const game::ItemSourcePoint*>(&source))
        return supply->ItemType;
    if (const auto* store = dynamic_cast<const game::StoreItemSource*>(&source))
        return store->storeController ? store->storeController->OutItem : nullptr;
    return nullptr;
}

// The car wash with a car at the head of its line: nobody in the line moves on until it washes.
bool HoldsLine(const game::IItemReceiver& receiver) {
    // Looks at the first point of the queue alone: a car further back does not count while the
    // head is free.
    const auto* wash = dynamic_cast<const game::CarWashController*>(&receiver);
    if (!wash || !wash->carQueue || wash->carQueue->Points().empty())
        return false;
    return wash->carQueue->Points().front().QueueObject.Get() != nullptr;
}

// A store or the car wash whose stock (the count its display shows) is down to nothing.
bool ShowsEmpty(const game::IItemReceiver& receiver) {
    // Stays null for a receiver that is neither a store nor the car wash, such as a car with an
    // order, so that one does not show as empty.
    const game::IntData* stock = nullptr;
    if (const auto* store = dynamic_cast<const game::StoreController*>(&receiver))
        stock = store->StoreData();
    else if (const auto* wash = dynamic_cast<const game::CarWashController*>(&receiver))
        stock = wash->Data();
    return stock && stock->Value <= 0;
}

}  // namespace

// A missing player and a bag without a money entry both read as 0.
std::int32_t SiteView::BagMoney() {
    const game::GameDataController* player = game::GameDataController::Instance();
    const game::ItemData* money =
        player ? player->Data().BagData.FindItem(game::ItemType::kMoney) : nullptr;
    return money ? money->ItemCount() : 0;
}

engine::Vec3 SiteView::AvatarPosition() {
    const game::CharacterController* avatar = game::CharacterController::Instance();
    return avatar ? avatar->GetNode().Position() : engine::Vec3(0.0f);
}

void SiteView::Look(Situation& situation) {
    FindArrowTargets();
    situation.Stations.clear();
    LookAtAvatar(situation);
    // Nothing in this loop may make or free an object or a component: AddPad queries `shown` again
    // through UpgradeOf, and a rescan would refill the very list being walked.
    for (game::StopPoint* pad : shown.All<game::StopPoint>())
        if (pad->IsActiveAndEnabled())
            AddPad(*pad, situation);
    for (const auto& [key, grid] : game::ItemStackGrid::ItemStackGrids())
        if (grid->IsActiveAndEnabled())
            AddPile(*grid, situation);
    MarkMission(situation);
    LookAtCars(situation);
}

// Awaited gets one entry per expected snack, so a kind can repeat: an area whose store has an
// OutItem, with two cars that have not ordered yet, gives three entries. An area that is disabled
// or has no available store is skipped together with its cars.
void SiteView::LookAtCars(Situation& situation) {
    situation.Awaited.clear();
    for (const game::CinemaArea* area : game::CinemaArea::CinemaAreas()) {
        const game::StoreController* store =
            area->IsActiveAndEnabled() ? area->GetAvailableStore() : nullptr;
        if (!store)
            continue;
        // The next car to park may order at once: one of the store's snacks is kept for it.
        if (store->OutItem)
            situation.Awaited.push_back(store->OutItem);
        for (const game::CarArea* space : area->CarAreas) {
            const game::CarController* car = space ? space->Car() : nullptr;
            // An open order shows as its own pad; a delivered one is done.
            if (car && car->OrderItem && !car->HasOrder() && !car->OrderItemObject())
                situation.Awaited.push_back(car->OrderItem);
        }
    }
}

// Positions are stored instead of nodes, so ArrowTargets can still be read after a target is gone
// and tells where it stood at the last Look.
void SiteView::FindArrowTargets() {
    arrowTargets.clear();
    for (const game::Arrow3D* arrow : shown.Active<game::Arrow3D>())
        if (const engine::Node* target = arrow->Target())
            arrowTargets.push_back(target->Position());
}

// Carried and Capacity are reset before the early return, so without an avatar they read as empty
// and 0 instead of keeping the previous look's values.
void SiteView::LookAtAvatar(Situation& situation) {
    situation.Avatar = AvatarPosition();
    situation.Money = BagMoney();
    situation.Carried.clear();
    situation.Capacity = 0;
    const game::GameController* game = game::GameController::Instance();
    situation.LevelUpOpen = game && game->levelUpPanel && game->levelUpPanel->IsOpen();
    const game::CharacterController* avatar = game::CharacterController::Instance();
    if (!avatar)
        return;
    if (const game::VerticalItemStack* column = avatar->VerticalItemStack)
        for (const game::ItemObject* item : column->Items())
            situation.Carried.push_back(item->ItemType);
    // Capacity stays 0 when the avatar's receiver ability is absent or of another class.
    if (const auto* hands = dynamic_cast<const game::PortableItemReceiverAbility*>(
            avatar->portableItemReceiverAbility))
        situation.Capacity = hands->Capacity;
}

// The match is by address: the display's button has to be the pad's own object, not a parent or a
// child of it.
const game::UpgradeableValueDisplay* SiteView::UpgradeOf(const game::StopPoint& pad) {
    for (const game::UpgradeableValueDisplay* display :
         shown.Active<game::UpgradeableValueDisplay>())
        if (display->upgradeButton == &pad.Object())
            return display;
    return nullptr;
}

// Open keeps its default of true for Take, Give and Fill pads; Pay and Buy set it. An Amount of 0
// does not drop a pad here, so a source with no stock or a progress pad without work stays in the
// list, and whoever reads the stations has to check Amount.
void SiteView::AddPad(game::StopPoint& pad, Situation& situation) {
    Station station;
    station.Position = pad.GetNode().Position();
    station.Identity = &pad;
    engine::SceneObject& object = pad.Object();
    if (Is(pad, content::PadKit::kUnlockPad)) {
        const auto* point = object.GetComponentInParent<game::UnlockPoint>();
        // An unlock point that is processing is left out altogether, whereas one whose level is
        // not reached yet is listed with Open false.
        if (!point || !point->IsActive() || point->IsProcessing())
            return;
        station.Kind = StationKind::Pay;
        station.Amount = point->RemainingPrice();
        station.Open = point->IsReachedLevel();
    } else if (Is(pad, content::PadKit::kTakePad)) {
        // The source must be on the pad object itself, while unlock points and receivers are
        // searched for through its parents.
        const auto* source = object.GetComponent<game::ItemSourcePointBase>();
        if (!source)
            return;
        station.Kind = StationKind::Take;
        station.Item = SourceItem(*source);
        station.Amount = source->RemainingItemCount();
    } else if (Is(pad, content::PadKit::kGivePad)) {
        const auto* receiver = object.GetComponentInParent<game::IItemReceiver>();
        if (!receiver)
            return;
        station.Kind = StationKind::Give;
        station.Item = receiver->RequirementItemType();
        station.Amount = receiver->RequirementItemCount();
        station.IsEmpty = ShowsEmpty(*receiver);
        station.HoldsLine = HoldsLine(*receiver);
        // The receiver of an order is the car itself, so its class is enough to tell an order from
        // a store or the car wash.
        station.IsOrder = dynamic_cast<const game::CarController*>(receiver) != nullptr;
    } else if (Is(pad, content::PadKit::kFillPad)) {
        const auto* work = object.GetComponent<game::TimeProggressPoint>();
        if (!work)
            return;
        station.Kind = StationKind::Fill;
        station.Amount = work->IsAvailable && !work->IsCompletted() ? 1 : 0;
        station.IsSale = object.GetComponentInParent<game::CarBoxOffice>() != nullptr;
    } else if (Is(pad, content::PadKit::kUpgradePad)) {
        const game::UpgradeableValueDisplay* display = UpgradeOf(pad);
        if (!display || !display->upgradeableValueType)
            return;
        const auto& levels = display->upgradeableValueType->Values;
        // The index of the level a purchase leads to. With 5 entries in Values, level 2 buys entry
        // 3 at that entry's price; level 4 gives 5, which is past the end, so the pad is closed
        // with Amount 0. The size check also guards the lookup when IsMaxLevel still says false.
        const auto next = static_cast<size_t>(display->Level() + 1);
        station.Kind = StationKind::Buy;
        station.Open = !display->IsMaxLevel() && next < levels.size();
        station.Amount = station.Open ? levels[next].Price : 0;
    } else {
        return;
    }
    situation.Stations.push_back(station);
}

void SiteView::AddPile(game::ItemStackGrid& grid, Situation& situation) {
    if (!grid.ItemType || grid.ItemType->ItemName != game::ItemType::kMoney)
        return;
    // The amount comes from the grid's data but the position from the pieces in its slots, so the
    // two are checked separately.
    const std::int32_t units = grid.Data().ItemCount;
    if (units <= 0)
        return;
    // The avatar picks pieces up by running into them: it heads for the nearest one lying.
    float nearest = std::numeric_limits<float>::infinity();
    Station station{.Kind = StationKind::Pile, .Amount = units, .Identity = &grid};
    for (const game::ItemStackGrid::GridSlot& slot : grid.Slots()) {
        // Pieces that are lerping or not collectible cannot be the target. If the grid has no
        // others, `nearest` stays infinite and the pile is left out even though `units` is above
        // 0.
        if (!slot.ItemObject || !slot.ItemObject->IsCollectible() || slot.ItemObject->IsLerping())
            continue;
        const engine::Vec3 at = slot.ItemObject->GetNode().Position();
        // On equal distances the earlier slot wins, so the choice depends on slot order alone.
        if (const float distance = FlatDistance(at, situation.Avatar); distance < nearest) {
            nearest = distance;
            station.Position = at;
        }
    }
    if (nearest < std::numeric_limits<float>::infinity())
        situation.Stations.push_back(station);
}

// Takes two passes per arrow, because the smallest distance must be known before a station can be
// marked. With stations 1.0, 1.4 and 2.0 away the limit is 1.5, so the first two are marked. Marks
// of several arrows add up; none needs clearing, since Look has just rebuilt the stations with
// IsMission false.
void SiteView::MarkMission(Situation& situation) const {
    for (const engine::Vec3& target : arrowTargets) {
        float nearest = kArrowReach;
        for (const Station& station : situation.Stations)
            nearest = std::min(nearest, FlatDistance(station.Position, target));
        // Pads may share a place (a building's unlock pad and its supply pad): all of them are
        // the arrow's.
        for (Station& station : situation.Stations)
            if (FlatDistance(station.Position, target) <= nearest + kSharedPlace)
                station.IsMission = true;
    }
}

}  // namespace autopilot
