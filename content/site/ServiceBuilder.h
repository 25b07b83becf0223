#pragma once
// The places that serve the site rather than a cinema area: the car wash by the exit lane, the
// workers' hut, the bin, the upgrade board, and where the avatar and its first money start.
//
// Named places: "Car Wash" with "Wash Point", "Supply Point", "Money Grid" and
// "Line/Place 1" (the head) ..., its tunnel as "Level 1" (its brushes grouped as "Brushes") and
// the second level's lights as "Level 2", and "Car Wash Placeholder" beside it; "Workers" with
// a place per worker ("Workers/Cleaner" ...); "Bin"; "Upgrade Board"; "Player Start"; "Start
// Money".
#include "content/site/SiteKit.h"
#include "content/site/SiteLayout.h"
#include "content/site/SitePlaces.h"

namespace content {

class ServiceBuilder {
public:
    // Puts the car wash (when the layout has one), the workers' hut with its places, the bin,
    // the upgrade board and the start money into `places`.
    static void Build(const SiteLayout& layout, const SiteKit& kit, SitePlaces& places);
};

}  // namespace content
