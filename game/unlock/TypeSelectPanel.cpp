/*
 * Builds one entry per type of the target's current variant and routes the player's choice back to
 * the target. Open fills the list and opens the panel; centring an entry on the strip previews it,
 * and Select passes the index on and closes. The target is held by handle, so it may disappear
 * while the panel is open.
 */
#include "game/unlock/TypeSelectPanel.h"

#include <cassert>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/unlock/TypeSelectDisplayBase.h"
#include "game/unlock/UnlockableObjectVariantWithSelectableType.h"
#include "uikit/panel/UIPanel.h"
#include "uikit/scroll/ScrollRectSnap.h"

namespace game {

void TypeSelectPanel::OnCreate() {
    instance = this;
    panel = GetComponent<uikit::UIPanel>();
}

void TypeSelectPanel::OnStart() {
    if (strip)
        strip->OnCenterElement.Add([this](int index) { PreviewCentred(index); });
}

void TypeSelectPanel::OnDestroyed() {
    // A later panel may have taken over the instance by now, and its registration must survive
    // this one's end.
    if (instance == this)
        instance = nullptr;
}

void TypeSelectPanel::Open(std::string_view header, UnlockableObjectWithSelectableType& target) {
    unlockableObject = &target;
    if (headerText)
        headerText->SetText(header);
    ClearDisplays();
    // Without a current selectable variant the panel still opens, with its title and no entries.
    if (UnlockableObjectVariantWithSelectableType* variant = target.CurrentSelectableVariant()) {
        for (int i = 0; i < static_cast<int>(variant->Types.size()); ++i) AddDisplay(i, *variant);
    }
    if (panel)
        panel->Open(0.0f);
    // Comes last because the strip needs the finished entries.
    ShowOnStrip();
}

void TypeSelectPanel::Select(int index) {
    if (UnlockableObjectWithSelectableType* target = unlockableObject.Get())
        target->SelectType(index);
    if (panel)
        panel->Close(0.0f);
}

void TypeSelectPanel::ClearDisplays() {
    // Taken out of the layout at once: the strip lists (and indexes) the layout's children
    // before the end of the frame removes the destroyed ones.
    for (TypeSelectDisplayBase* display : displays) {
        display->GetNode().SetParent(nullptr);
        engine::SceneObject::Destroy(&display->Object());
    }
    displays.clear();
}

void TypeSelectPanel::ShowOnStrip() {
    if (!strip)
        return;
    // The new entries get their places now, so the strip jumps straight to the first.
    engine::LayoutRebuilder::ForceRebuild();
    // Index 0 is set on every opening, so the position left from an earlier list does not carry
    // over.
    strip->SetCurrentElementIndex(0);
    strip->UpdateItemList();
}

void TypeSelectPanel::PreviewCentred(int index) {
    // The index comes from the strip and is checked against the entries, since an empty list has
    // nothing to preview even at 0.
    if (index >= 0 && index < static_cast<int>(displays.size()))
        displays[static_cast<size_t>(index)]->PrevievClick();
}

void TypeSelectPanel::AddDisplay(int index, UnlockableObjectVariantWithSelectableType& variant) {
    assert(typeSelectDisplayPrefab.Valid() &&
           "TypeSelectPanel needs typeSelectDisplayPrefab set in the scene data");
    if (!typeSelectDisplayPrefab.Valid())
        return;
    engine::SceneObject& copy = typeSelectDisplayPrefab.Instantiate(layout);
    TypeSelectDisplayBase* display = copy.GetComponent<TypeSelectDisplayBase>();
    assert(display && "typeSelectDisplayPrefab must add a TypeSelectDisplayBase to its root");
    // A copy without the component is destroyed at once, so that no dead entry stays in the layout
    // and displays holds no null.
    if (!display) {
        engine::SceneObject::Destroy(&copy);
        return;
    }
    display->Init(index, variant, variant.Types[static_cast<size_t>(index)]);
    displays.push_back(display);
}

}  // namespace game
