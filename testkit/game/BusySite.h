#pragma once
// The whole site of the scene "Game" kept busy, headless, for benchmarks: everything built and
// every grid full (LoadFullSite), the ticket point and the cleaning points worked as soon as
// they open and the car wash kept in soap (standing in for the avatar), so the lines stay full
// and the spaces stay occupied. Nobody brings snacks, so orders lapse. Records are written to a
// recording memory store, so a frame that saved can be told apart.
//   BusySite site;  for (...) site.Frame();  if (site.Writes() != before) ...a save frame...
#include "testkit/RecordingPrefsStore.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace game {
class CarBoxOffice;
class CarWashController;
}  // namespace game

namespace game::testing {

class BusySite {
public:
    static constexpr float kFrame = engine::testing::TestWorld::kFrameTime;

    BusySite();
    BusySite(const BusySite&) = delete;
    BusySite& operator=(const BusySite&) = delete;

    // One frame, with the ticket and cleaning points worked the moment they are open.
    void Frame();
    // Record texts written since the site was made.
    int Writes() const { return store_.Writes(); }

private:
    ScopedServices services_;
    engine::testing::RecordingPrefsStore store_;
    engine::testing::TestWorld world_{false};
    CarBoxOffice* office_ = nullptr;
    CarWashController* wash_ = nullptr;
};

}  // namespace game::testing
