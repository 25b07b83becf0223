#include "game/unlock/TypeSelectPanel.h"

#include <cassert>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/unlock/TypeSelectDisplayBase.h"
#include "game/unlock/UnlockableObjectVariantWithSelectableType.h"
#include "uikit/panel/UIPanel.h"

namespace game {

void TypeSelectPanel::OnCreate() {
    instance = this;
    panel = GetComponent<uikit::UIPanel>();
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
    if (panel)
        panel->Open(0.0f);
}

void TypeSelectPanel::Select(int index) {
    if (UnlockableObjectWithSelectableType* target = unlockableObject.Get())
        target->SelectType(index);
    if (panel)
        panel->Close(0.0f);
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
