/*
 * Offers parking spaces and stores to callers by taking the first usable entry of each list, and
 * keeps the ticket price in step with the current variant. OnChangedVariant takes the film, moves
 * the select-type listener to the new variant and applies the stored type; later choices reach
 * ApplyType through that listener. At most one variant is followed at a time.
 */
#include "game/cinema/CinemaArea.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CinemaScene.h"
#include "game/store/StoreController.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectWithSelectableType.h"

namespace game {

CinemaArea* CinemaArea::GetCinemaArea(std::string_view name) {
    const auto found =
        std::find_if(cinemaAreas.begin(), cinemaAreas.end(),
                     [name](const CinemaArea* area) { return area->Name() == name; });
    return found != cinemaAreas.end() ? *found : nullptr;
}

void CinemaArea::OnCreate() {
    cinemaAreas.push_back(this);
}

void CinemaArea::OnDestroyed() {
    // The listener captures this area, so it is removed before the area goes; otherwise a later
    // type choice would call into a destroyed object.
    FollowTypes(nullptr);
    std::erase(cinemaAreas, this);
}

bool CinemaArea::IsAvailable() const {
    return UnlockableObject && UnlockableObject->IsUnlock();
}

bool CinemaArea::GetAvailableCarArea(CarArea*& area) const {
    const auto found = std::find_if(CarAreas.begin(), CarAreas.end(), [](const CarArea* space) {
        // Empty entries in the scene data are skipped. The reservation needs its own test because
        // a reserved space without a car still reports itself available.
        return space && space->IsAvailable() && !space->IsRezerve();
    });
    area = found != CarAreas.end() ? *found : nullptr;
    return area != nullptr;
}

StoreController* CinemaArea::GetAvailableStore() const {
    const auto found = std::find_if(Stores.begin(), Stores.end(), [](const StoreController* store) {
        return store && store->IsAvailable();
    });
    return found != Stores.end() ? *found : nullptr;
}

const ItemType* CinemaArea::OrderItem() const {
    const StoreController* store = GetAvailableStore();
    return store ? store->OutItem : nullptr;
}

std::int32_t CinemaArea::TipCount() const {
    return CurrentCinemaScene ? CurrentCinemaScene->TipCount : 0;
}

void CinemaArea::OnChangedVariant(UnlockableObjectVariant& variant) {
    CurrentCinemaScene = variant.GetComponent<CinemaScene>();
    // Comes before ApplyType, which reads its types from the variant stored here. A variant
    // without selectable types is stored as null, and the price then stays as it was.
    FollowTypes(dynamic_cast<UnlockableObjectVariantWithSelectableType*>(&variant));
    ApplyType(StoredTypeIndex());
}

int CinemaArea::StoredTypeIndex() const {
    const auto* selectable =
        dynamic_cast<const UnlockableObjectWithSelectableType*>(UnlockableObject);
    return selectable ? selectable->Data().TypeIndex : 0;
}

void CinemaArea::ApplyType(int index) {
    const auto* selectable =
        dynamic_cast<const UnlockableObjectWithSelectableType*>(UnlockableObject);
    if (selectable && selectable->IsWaitingForType())
        return;
    const UnlockableObjectVariantWithSelectableType* variant = selectableVariant.Get();
    if (!variant || variant->Types.empty())
        return;
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // 2 types, index 1 is used as it is, while 2 or -1 gives type 0.
    const bool known = index >= 0 && static_cast<size_t>(index) < variant->Types.size();
    TicketPrice = variant->Types[known ? static_cast<size_t>(index) : 0].Value;
}

void CinemaArea::FollowTypes(UnlockableObjectVariantWithSelectableType* variant) {
    // There is room for one listener id, so the old listener is removed before the id is
    // overwritten.
    if (UnlockableObjectVariantWithSelectableType* previous = selectableVariant.Get())
        previous->OnSelectTypeEvent.Remove(selectTypeListener);
    selectableVariant = variant;
    if (variant)
        selectTypeListener =
            variant->OnSelectTypeEvent.Add([this](int index) { ApplyType(index); });
}

}  // namespace game
