#pragma once
// The road along the site, the spawner at its south end and the exit point at its north end,
// and the box office at the entry: its booth, the barrier across the road and the line of
// places where cars wait to buy their tickets.
//
// The drive-in's name stands on a tall sign by the entry ("Entrance Sign").
//
// Named places: "Spawner", "Exit Point", "Box Office" with "Sell Point", "Money Grid",
// "Barrier" (its "Arm" turns about the post's z axis to open) and "Line/Place 1" (the head) ...
#include "content/site/SiteKit.h"
#include "content/site/SiteLayout.h"
#include "content/site/SitePlaces.h"

namespace content {

class RoadBuilder {
public:
    // The barrier's arm below the box office's root, and its turn about z (degrees) from
    // lying across the lane to standing almost upright.
    static constexpr const char* kBarrierArmPath = "Barrier/Arm";
    static constexpr float kBarrierLiftDegrees = -80.0f;

    // Puts the spawner, the exit point and the box office into `places`.
    static void Build(const SiteLayout& layout, const SiteKit& kit, SitePlaces& places);
};

}  // namespace content
