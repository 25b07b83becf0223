/*
 * Fills an entry from one type's data and turns its clicks into the variant's select event,
 * carrying the index that Init stored. The variant is held by handle, so a click after it is gone
 * raises nothing.
 */
#include "game/unlock/TypeSelectDisplayBase.h"

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/unlock/TypeSelectPanel.h"

namespace game {

void TypeSelectDisplayBase::Init(
    int typeIndex, game::UnlockableObjectVariantWithSelectableType& typeVariant,
    const UnlockableObjectVariantWithSelectableType::TypeData& typeData) {
    variant = &typeVariant;
    if (icon)
        icon->SetSprite(typeData.TypeIcon);
    if (moneyText)
        moneyText->SetText(fmt::format(kMoneyTextFormat, typeData.Value));
    index = typeIndex;
}

void TypeSelectDisplayBase::PrevievClick() {
    RaiseSelectType();
}

// The event goes out first, while the panel is still open; Select then closes it.
void TypeSelectDisplayBase::SelectClick() {
    RaiseSelectType();
    if (TypeSelectPanel* panel = TypeSelectPanel::Instance())
        panel->Select(index);
}

void TypeSelectDisplayBase::RaiseSelectType() const {
    if (UnlockableObjectVariantWithSelectableType* target = variant.Get())
        target->OnSelectTypeEvent.Invoke(index);
}

}  // namespace game
