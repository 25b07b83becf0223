#pragma once
// The whole site of the scene "Game", headless, as it runs once everything is built: the ticket
// point and the cleaning points worked as soon as they open and the car wash kept in soap
// (standing in for the avatar), so the lines stay full and the spaces stay occupied. Nobody
// brings snacks, so orders lapse. Nobody picks money up, so the piles start full, as they end
// up on such a site. For benchmarks that need a busy site frame after frame.
//
// Usage: declare ScopedServices, then the TestWorld (without its own scene), then the site;
// call Frame() once a frame.
#include "testkit/TestWorld.h"

namespace game {
class CarBoxOffice;
class CarWashController;
}  // namespace game

namespace game::testing {

class WorkedSite {
public:
    // Loads "Game" from the start-up scene, builds everything and fills every grid to
    // `fillPercent` of its slots.
    explicit WorkedSite(engine::testing::TestWorld& world, int fillPercent = 100);

    // One frame, with the ticket and cleaning points worked the moment they are open; the car
    // wash gets its soap `soapLate` game seconds after it runs dry (at once by default).
    void Frame(double soapLate = 0.0);

private:
    engine::testing::TestWorld& world;
    game::CarBoxOffice* office = nullptr;
    game::CarWashController* wash = nullptr;
    double lastStocked = 0.0;
};

}  // namespace game::testing
