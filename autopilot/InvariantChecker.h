#pragma once
// The rules every autopilot run holds to, checked after every frame; the first one broken ends
// the run with its name, the game time and what was seen:
// - "money conserved": MoneyLedger's books balance;
// - "cars leave": no car stays on the site longer than its bound (kCarStayBound game seconds);
// - "reserved space has a car": a parking space is reserved only while a box office sells its
//   ticket to the car at the head of its line (once the car drives off it holds the space);
// - "mission pad reachable": every mission arrow's target can be walked to from the avatar.
// Money is checked every frame; the scans of cars, spaces and arrows every kScanInterval.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "autopilot/MoneyLedger.h"
#include "autopilot/SceneLists.h"
#include "engine/math/Types.h"
#include "game/car/CarController.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CarBoxOffice.h"

namespace autopilot {

class InvariantChecker {
public:
    static constexpr double kCarStayBound = 900.0;
    static constexpr double kScanInterval = 1.0;
    // How near its target a walk must end for the target to count as reached (a pad's
    // walkable patch, edge to edge).
    static constexpr float kPadReach = 1.5f;

    // `stayBound`: the game seconds a car may stay on the site.
    explicit InvariantChecker(double stayBound = kCarStayBound) : carStayBound(stayBound) {}

    struct Failure {
        std::string Invariant;
        double Time = 0.0;
        std::string Detail;
    };

    // Call after each frame of game time `now`, with the arrows' targets as the screen shows
    // them; the first failure is kept and returned from then on.
    const std::optional<Failure>& Check(double now, const std::vector<engine::Vec3>& arrowTargets);
    const std::optional<Failure>& Failed() const { return failure; }
    const MoneyLedger& Ledger() const { return ledger; }
    // The longest any car has stayed so far, in game seconds.
    double LongestStay() const { return longestStay; }

private:
    void Fail(const char* invariant, double now, std::string detail);
    void CheckCars(double now);
    void CheckReservations(double now);
    void CheckArrows(double now, const std::vector<engine::Vec3>& arrowTargets);

    double carStayBound;
    MoneyLedger ledger;
    std::optional<Failure> failure;
    SceneLists<game::CarController, game::CarArea, game::CarBoxOffice> found;
    std::unordered_map<const game::CarController*, double> arrivals;
    double longestStay = 0.0;
    double nextScan = 0.0;
};

}  // namespace autopilot
