/*
 * Tests a running game against the rules and keeps the first one broken. Money is checked on each
 * call until then; cars, reservations and arrows follow in that order on the slower scan, each
 * only if nothing has failed yet. The car scan carries arrival times over from one scan to the
 * next, while the other two judge the present moment alone.
 */
#include "autopilot/InvariantChecker.h"

#include <algorithm>
#include <cstdio>

#include "autopilot/SiteView.h"
#include "autopilot/Steering.h"

namespace autopilot {

namespace {

std::string Where(const engine::Vec3& at) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(at.x),
                  static_cast<double>(at.z));
    return text;
}

bool Sells(const game::CarBoxOffice& office) {
    using State = game::CarBoxOffice::State;
    const State state = office.CurrentState();
    return state == State::WaitTimeProggress || state == State::Open || state == State::Close;
}

}  // namespace

const std::optional<InvariantChecker::Failure>& InvariantChecker::Check(
    double now, const std::vector<engine::Vec3>& arrowTargets) {
    if (failure)
        return failure;
    // An empty string means the books balance; anything else is the detail to report.
    if (std::string wrong = ledger.Check(now); !wrong.empty())
        Fail("money conserved", now, std::move(wrong));
    if (!failure && now >= nextScan) {
        nextScan = now + kScanInterval;
        CheckCars(now);
        if (!failure)
            CheckReservations(now);
        if (!failure)
            CheckArrows(now, arrowTargets);
    }
    return failure;
}

// Overwrites without asking, so callers test `failure` first and return after reporting.
void InvariantChecker::Fail(const char* invariant, double now, std::string detail) {
    failure = Failure{invariant, now, std::move(detail)};
}

void InvariantChecker::CheckCars(double now) {
    // Arrivals are keyed by address, so cars no longer active must be erased before the loop
    // below.
    const std::vector<game::CarController*>& present = found.Active<game::CarController>();
    // A car given back to its pool has left; a copy taken again is a new visit.
    std::erase_if(arrivals, [&present](const auto& entry) {
        return std::find(present.begin(), present.end(), entry.first) == present.end();
    });
    for (const game::CarController* car : present) {
        // try_emplace keeps an existing entry: a car first seen at 10 has stayed 15 at time 25,
        // and a new one 0.
        const double stay = now - arrivals.try_emplace(car, now).first->second;
        longestStay = std::max(longestStay, stay);
        // Exactly the bound still passes. The longest stay is updated before this, so it includes
        // the stay that breaks the rule.
        if (stay > carStayBound) {
            Fail("cars leave", now,
                 "a car at " + Where(car->GetNode().Position()) + " has stayed " +
                     std::to_string(static_cast<long>(stay)) + " s");
            return;
        }
    }
}

void InvariantChecker::CheckReservations(double now) {
    const std::vector<game::CarArea*>& spaces = found.Active<game::CarArea>();
    const auto reserved =
        std::count_if(spaces.begin(), spaces.end(),
                      [](const game::CarArea* space) { return space->IsRezerve(); });
    const std::vector<game::CarBoxOffice*>& offices = found.Active<game::CarBoxOffice>();
    const auto selling =
        std::count_if(offices.begin(), offices.end(),
                      [](const game::CarBoxOffice* office) { return Sells(*office); });
    // Only totals are compared, not which space belongs to which office: 2 reserved with 1 selling
    // fails, 1 reserved with 2 selling passes.
    if (reserved > selling)
        Fail("reserved space has a car", now,
             std::to_string(reserved) + " spaces reserved, " + std::to_string(selling) +
                 " box offices selling");
}

void InvariantChecker::CheckArrows(double now, const std::vector<engine::Vec3>& arrowTargets) {
    const engine::Vec3 avatar = SiteView::AvatarPosition();
    // With no arrows showing, the rule holds.
    for (const engine::Vec3& target : arrowTargets)
        if (!Steering::Reachable(avatar, target, kPadReach)) {
            Fail("mission pad reachable", now,
                 "the arrow's target at " + Where(target) + " cannot be walked to from " +
                     Where(avatar));
            return;
        }
}

}  // namespace autopilot
