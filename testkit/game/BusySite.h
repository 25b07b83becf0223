#pragma once
// The whole busy site of the scene "Game" (WorkedSite) with its own services, world and a
// recording memory store, so a frame that saved can be told apart; for benchmarks.
//   BusySite site;  for (...) site.Frame();  if (site.Writes() != before) ...a save frame...
#include "testkit/RecordingPrefsStore.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"
#include "testkit/game/WorkedSite.h"

namespace game::testing {

class BusySite {
public:
    // The piles start filled to `fillPercent` of their slots.
    explicit BusySite(int fillPercent = 100) : site_(world_, fillPercent) {}
    BusySite(const BusySite&) = delete;
    BusySite& operator=(const BusySite&) = delete;

    void Frame() { site_.Frame(); }
    // Record texts written since the site was made.
    int Writes() const { return store_.Writes(); }

private:
    ScopedServices services_;
    engine::testing::RecordingPrefsStore store_;
    engine::testing::TestWorld world_{false};
    WorkedSite site_;
};

}  // namespace game::testing
