#pragma once
// An on/off switch flipped by a click on its object (its graphics and their descendants).
// Optionally shows a graphic (the check mark) exactly while on, and optionally belongs to a
// ToggleGroup, which keeps at most one of its toggles on.
//
// A click flips the toggle only while it is interactable: its own flag and every live
// CanvasGroup on its object and above it.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

class Graphic;

class Toggle : public Component, public PointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    // Changes the state and raises OnValueChanged when it changed. In a group that does not
    // allow all off, turning off the group's only active toggle is refused.
    void SetIsOn(bool on);
    // Changes the state without raising OnValueChanged (the group still turns the others off,
    // quietly as well).
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return onValueChanged_; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable and not inside a non-interactable canvas group.
    bool IsInteractable() const;

    // The graphic enabled while on (nullptr: none). It must outlive the toggle or be cleared.
    Graphic* CheckGraphic() const { return checkGraphic_; }
    void SetCheckGraphic(Graphic* graphic);

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void ShowState() const;

    Event<bool> onValueChanged_;
    Graphic* checkGraphic_ = nullptr;
    Handle<ToggleGroup> group_;
    bool isOn_ = false;
    bool interactable_ = true;
};

}  // namespace engine
