/*
 * Announces a newly built variant, with the haptic pulse before the listeners.
 */
#include "game/unlock/UnlockableObjectVariant.h"

#include "engine/services/Haptics.h"

namespace game {

void UnlockableObjectVariant::OnUnlock() {
    engine::Haptics::Success();
    OnUnlockEvent.Invoke();
}

}  // namespace game
