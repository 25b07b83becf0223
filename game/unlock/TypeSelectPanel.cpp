#include "game/unlock/TypeSelectPanel.h"

#include <cassert>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/unlock/TypeSelectDisplayBase.h"
#include "game/unlock/UnlockableObjectVariantWithSelectableType.h"

namespace game {

void TypeSelectPanel::OnCreate() {
    instance = this;
    // The panel's UIPanel is looked up on this object here once the UI panels exist.
}

void TypeSelectPanel::OnDestroyed() {
    if (instance == this)
        instance = nullptr;
}

void TypeSelectPanel::Open(std::string_view header, UnlockableObjectWithSelectableType& target) {
    unlockableObject = &target;
    if (headerText)
        headerText->SetText(header);
    ClearDisplays();
    if (UnlockableObjectVariantWithSelectableType* variant = target.CurrentSelectableVariant()) {
        for (int i = 0; i < static_cast<int>(variant->Types.size()); ++i) AddDisplay(i, *variant);
    }
    // The panel opens here once the UI panels exist.
}

void TypeSelectPanel::Select(int index) {
    if (UnlockableObjectWithSelectableType* target = unlockableObject.Get())
        target->SelectType(index);
    // The panel closes here once the UI panels exist.
}

void TypeSelectPanel::ClearDisplays() {
    for (TypeSelectDisplayBase* display : displays)
        engine::SceneObject::Destroy(&display->Object());
    displays.clear();
}

void TypeSelectPanel::AddDisplay(int index, UnlockableObjectVariantWithSelectableType& variant) {
    assert(typeSelectDisplayPrefab.Valid() &&
           "TypeSelectPanel needs typeSelectDisplayPrefab set in the scene data");
    if (!typeSelectDisplayPrefab.Valid())
        return;
    engine::SceneObject& copy = typeSelectDisplayPrefab.Instantiate(layout);
    TypeSelectDisplayBase* display = copy.GetComponent<TypeSelectDisplayBase>();
    assert(display && "typeSelectDisplayPrefab must add a TypeSelectDisplayBase to its root");
    if (!display) {
        engine::SceneObject::Destroy(&copy);
        return;
    }
    display->Init(index, variant, variant.Types[static_cast<size_t>(index)]);
    displays.push_back(display);
}

}  // namespace game
