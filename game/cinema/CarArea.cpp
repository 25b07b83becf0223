/*
 * Combines built state, current car and litter into one answer on availability, and passes
 * dirtying on to the litter area and arrival to the event's listeners.
 */
#include "game/cinema/CarArea.h"

#include "game/cinema/ClearableArea.h"
#include "game/unlock/UnlockableObject.h"

namespace game {

bool CarArea::IsAvailable() const {
    const bool built = UnlockableObject && UnlockableObject->IsUnlock();
    const bool dirty = ClearableArea && ClearableArea->IsDirty();
    return built && !car && !dirty;
}

void CarArea::SetDirty() {
    if (ClearableArea)
        ClearableArea->SetDirty();
}

void CarArea::SetCarArrived() {
    OnCarArrivedEvent.Invoke();
}

}  // namespace game
