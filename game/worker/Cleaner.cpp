/*
 * Turns the index of a raised variant into the cleaning time the state works with.
 */
#include "game/worker/Cleaner.h"

#include "game/unlock/UnlockableObjectVariant.h"
#include "game/worker/CleanerState.h"

namespace game {

void Cleaner::OnChangedVariant(UnlockableObjectVariant& variant) {
    const int index = variant.Index();
    if (!CleanerState || index < 0 || index >= static_cast<int>(Levels.size()))
        return;
    // This is a duration, so a smaller number cleans faster.
    CleanerState->ClearSpeed = Levels[index].ClearSpeed;
}

}  // namespace game
