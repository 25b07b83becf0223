/*
 * Loads the full site and keeps it busy without a player: each frame tops up the car wash and
 * advances the box office and the dirty litter areas directly, then steps the world.
 */
#include "testkit/game/BusySite.h"

#include <cstdint>

#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/ClearableArea.h"
#include "game/data/IntData.h"
#include "game/points/TimeProggressPoint.h"
#include "game/store/CarWashController.h"
#include "testkit/game/BuildEverything.h"

namespace game::testing {
namespace {
// Soap handed to the car wash whenever it runs out.
constexpr std::int32_t kSoap = 5;
}  // namespace

BusySite::BusySite() {
    LoadFullSite(world_);
    office_ = CarBoxOffice::GetCarBoxOffice("Box Office");
    wash_ = CarWashController::Instance();
}

void BusySite::Frame() {
    if (wash_ && wash_->Data() && wash_->Data()->Value == 0)
        wash_->Data()->Value = kSoap;
    if (office_ && office_->TimeProggressPoint && office_->TimeProggressPoint->IsAvailable)
        office_->TimeProggressPoint->Fill(kFrame, false);
    // Clean areas are passed over, so only litter that is really there gets worked on.
    for (ClearableArea* litter : ClearableArea::ClearableAreas()) {
        if (litter->IsDirty() && litter->TimeProggressPoint())
            litter->TimeProggressPoint()->Fill(kFrame, false);
    }
    // Stepped last, so this frame already sees the fills above.
    world_.Step();
}

}  // namespace game::testing
