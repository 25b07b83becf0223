/*
 * Lets the player pick a type before an upgrade completes. IEndUnlock either runs the base ending
 * or opens the panel and returns with the point not yet completed; SelectType then stores the
 * index in the point's data and calls EndUnlock itself. The flag isWaitingForType joins the two
 * halves: OpenSelection sets it and the first SelectType clears it.
 */
#include "game/unlock/UnlockableObjectWithSelectableType.h"

#include <cstdio>

#include <fmt/format.h>

#include "game/data/RecordReader.h"
#include "game/unlock/TypeSelectPanel.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObjectVariantWithSelectableType.h"

namespace game {

engine::JsonValue UnlockableObjectWithSelectableType::TypeData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["TypeIndex"] = TypeIndex;
    return json;
}

bool UnlockableObjectWithSelectableType::TypeData::FromJson(const engine::JsonValue& json) {
    return RecordReader(json).Read("TypeIndex", TypeIndex).Ok();
}

void UnlockableObjectWithSelectableType::Init(game::UnlockPoint& unlockPoint) {
    // Read before the base binds and shows the object, so code that runs during that already finds
    // the stored choice in Data().
    data = unlockPoint.PointData().GetData<TypeData>().value_or(TypeData{});
    UnlockableObject::Init(unlockPoint);
    if (!IsUnlock())
        return;
    if (UnlockableObjectVariantWithSelectableType* variant = CurrentSelectableVariant())
        variant->OnSelectTypeEvent.Invoke(data.TypeIndex);
}

UnlockableObjectVariantWithSelectableType*
UnlockableObjectWithSelectableType::CurrentSelectableVariant() const {
    return dynamic_cast<UnlockableObjectVariantWithSelectableType*>(CurrentVariant());
}

engine::Routine UnlockableObjectWithSelectableType::IEndUnlock() {
    // The order of the test matters: at level index 1 the panel is never tried, and from 2 on a
    // successful OpenSelection skips the base ending.
    if (PointLevelIndex() < kFirstSelectingLevelIndex || !OpenSelection())
        co_await UnlockableObject::IEndUnlock();
}

bool UnlockableObjectWithSelectableType::OpenSelection() {
    const UnlockableObjectVariantWithSelectableType* variant = CurrentSelectableVariant();
    if (!variant || variant->Types.empty())
        return false;
    TypeSelectPanel* panel = TypeSelectPanel::Instance();
    if (!panel) {
        std::fprintf(stderr,
                     "warning: no type-select panel in the scene for \"%s\"; the upgrade keeps "
                     "its previous type\n",
                     Object().Name().c_str());
        return false;
    }
    // Set before Open, so that a choice made from inside that call is already accepted.
    isWaitingForType = true;
    panel->Open(fmt::format(kUpgradeHeaderFormat, PointLevelIndex() + 1), *this);
    return true;
}

void UnlockableObjectWithSelectableType::SelectType(int index) {
    if (!isWaitingForType)
        return;
    // Cleared before the event and EndUnlock: listeners can tell the applied choice from a
    // preview, and a nested SelectType call returns at once.
    isWaitingForType = false;
    data.TypeIndex = index;
    if (UnlockPoint)
        UnlockPoint->PointData().SetData(data);
    // The stored choice is applied once more: listeners that act on a choice (a venue's price)
    // take no event raised while it was open, which were previews.
    if (UnlockableObjectVariantWithSelectableType* variant = CurrentSelectableVariant())
        variant->OnSelectTypeEvent.Invoke(data.TypeIndex);
    EndUnlock();
}

}  // namespace game
