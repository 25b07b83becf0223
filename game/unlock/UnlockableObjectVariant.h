#pragma once
// The look (and, for venues and workers, the settings) of one level of an unlockable object.
// Variant i belongs to the point's level index i + 1; the owner selects it (UpdateVariant).
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace game {

class UnlockableObjectVariant : public engine::Component {
public:
    // Scene data: no pop-in animation for this variant.
    bool DisableScaleEffect = false;
    engine::Event<> OnUnlockEvent;

    // Its position in the owner's list, written by the owner when it selects a variant.
    int Index() const { return index; }
    void SetIndex(int value) { index = value; }

    // The variant has just been built: a success pulse, then OnUnlockEvent.
    virtual void OnUnlock();

private:
    int index = 0;
};

}  // namespace game
