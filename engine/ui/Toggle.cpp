/*
 * Clicks and both setters end in Set, which checks the group's rule, stores the state, updates the
 * check graphic, lets the group turn the others off and then raises the event. Only the click path
 * asks IsInteractable; code calling the setters is not held back by it. The toggle is listed in
 * its group only while active and enabled, so OnEnabled, OnDisabled and SetGroup add and remove
 * it.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (grouped && !on && isOn_ && !group->AllowSwitchOff() && !group->AnyOtherOn(*this)) {
        return;  // the group needs one toggle on
    }
    if (on == isOn_)
        return;
    // Stored before the group runs, so listeners of the toggles it turns off already read this one
    // as on.
    isOn_ = on;
    ShowState();
    if (grouped && on)
        group->TurnedOn(*this, notify);
    if (notify)
        onValueChanged_.Invoke(isOn_);
}

bool Toggle::IsInteractable() const {
    if (!interactable_)
        return false;
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        for (const auto& component : node->Object().Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group && group->IsActiveAndEnabled() && !group->Interactable())
                return false;
        }
    }
    return true;
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    checkGraphic_ = graphic;
    ShowState();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_.Get())
        return;
    if (ToggleGroup* old = group_.Get(); old && IsActiveAndEnabled())
        old->Remove(*this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->Add(*this);
        if (isOn_)
            group->TurnedOn(*this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::OnEnabled() {
    if (ToggleGroup* group = group_.Get()) {
        group->Add(*this);
        // isOn_ is kept while disabled, so a toggle that comes back on takes over from one turned
        // on meanwhile.
        if (isOn_)
            group->TurnedOn(*this, true);
    }
    ShowState();
}

void Toggle::OnDisabled() {
    if (ToggleGroup* group = group_.Get())
        group->Remove(*this);
}

void Toggle::ShowState() const {
    if (checkGraphic_)
        checkGraphic_->SetEnabled(isOn_);
}

}  // namespace engine
