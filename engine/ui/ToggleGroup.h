#pragma once
// Keeps at most one of its live toggles on: turning one on turns the others off. Without
// AllowSwitchOff the last toggle on cannot be turned off (a choice of exactly one).
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    bool AnyTogglesOn() const;
    // The first live toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    // Turns every toggle off (when switching off is allowed).
    void SetAllTogglesOff();

private:
    friend class Toggle;

    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    bool AnyOtherOn(const Toggle& toggle) const;
    // `toggle` was turned on: the others go off.
    void TurnedOn(const Toggle& toggle, bool notify);

    std::vector<Toggle*> toggles_;  // the live toggles of the group
    bool allowSwitchOff_ = false;
};

}  // namespace engine
