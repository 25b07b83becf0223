/*
 * Lists the live toggles by plain pointer and enforces the choice among them. Toggle::Set asks
 * AnyOtherOn before turning one off and calls TurnedOn after turning one on. Add and Remove follow
 * toggles as they are enabled, disabled or change group.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : toggles_) {
        if (toggle->IsOn())
            return toggle;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    if (!allowSwitchOff_)
        return;
    // By index: listeners may change the group.
    for (size_t i = 0; i < toggles_.size(); ++i) toggles_[i]->SetIsOn(false);
}

void ToggleGroup::Add(Toggle& toggle) {
    // Adding a listed toggle again changes nothing, so one Remove is enough to take it out.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        toggles_.push_back(&toggle);
    }
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Toggle* other) { return other != &toggle && other->IsOn(); });
}

void ToggleGroup::TurnedOn(const Toggle& toggle, bool notify) {
    // By index: a listener may enable or disable toggles of this group.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i];
        if (other == &toggle || !other->IsOn())
            continue;
        // Written directly rather than through Set, so the refusal to switch off is not consulted;
        // state and graphic are settled before the listener runs.
        other->isOn_ = false;
        other->ShowState();
        if (notify)
            other->onValueChanged_.Invoke(false);
    }
}

}  // namespace engine
