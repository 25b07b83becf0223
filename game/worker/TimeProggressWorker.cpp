/*
 * Feeds one progress point in each frame in which it reports itself available.
 */
#include "game/worker/TimeProggressWorker.h"

#include "game/points/TimeProggressPoint.h"

namespace game {

void TimeProggressWorker::OnFrame() {
    if (TimeProggressPoint && TimeProggressPoint->IsAvailable)
        TimeProggressPoint->Fill(Duration, false);
}

}  // namespace game
