/*
 * Loads and fills the whole site once, then on each frame works its open points before the world
 * steps, so that step already sees the refilled soap and the filled points. The box office and the
 * wash are looked up once, after loading, and checked for null before each use.
 */
#include "testkit/game/WorkedSite.h"

#include <cstdint>

#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/ClearableArea.h"
#include "game/data/IntData.h"
#include "game/points/TimeProggressPoint.h"
#include "game/store/CarWashController.h"
#include "engine/time/Time.h"
#include "testkit/game/BuildEverything.h"

namespace game::testing {

namespace {

// Soap handed to the car wash whenever it runs out.
constexpr std::int32_t kSoap = 5;

}  // namespace

WorkedSite::WorkedSite(engine::testing::TestWorld& world, int fillPercent) : world(world) {
    LoadFullSite(world, fillPercent);
    office = CarBoxOffice::GetCarBoxOffice("Box Office");
    wash = CarWashController::Instance();
}

void WorkedSite::Frame(double soapLate) {
    constexpr float kFrame = engine::testing::TestWorld::kFrameTime;
    const double now = engine::Time::GameTime();
    // While soap is left the clock restarts, so `soapLate` counts from the last frame that began
    // with stock: with 2.0, a wash last stocked at 10.0 is refilled once game time reaches 12.0.
    if (wash && wash->Data() && wash->Data()->Value > 0)
        lastStocked = now;
    else if (wash && wash->Data() && now - lastStocked >= soapLate)
        wash->Data()->Value = kSoap;
    if (office && office->TimeProggressPoint && office->TimeProggressPoint->IsAvailable)
        office->TimeProggressPoint->Fill(kFrame, false);
    for (ClearableArea* litter : ClearableArea::ClearableAreas()) {
        if (litter->IsDirty() && litter->TimeProggressPoint())
            litter->TimeProggressPoint()->Fill(kFrame, false);
    }
    world.Step();
}

}  // namespace game::testing
