/*
 * Copies the walking speed of the level picked by the variant's index to the agent, ignoring
 * indexes outside Levels.
 */
#include "game/worker/Waiter.h"

#include "game/state_machine/SimpleAgent.h"
#include "game/unlock/UnlockableObjectVariant.h"

namespace game {

void Waiter::OnChangedVariant(UnlockableObjectVariant& variant) {
    const int index = variant.Index();
    if (!Agent || index < 0 || index >= static_cast<int>(Levels.size()))
        return;
    Agent->MoveSpeed = Levels[index].MoveSpeed;
}

}  // namespace game
