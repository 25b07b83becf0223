#pragma once
// The cinema areas: each a row of parking spaces facing its screen, with painted lines, wheel
// stops and speaker posts, and the glowing screen on its posts ahead of the row, its picture the
// area's own (SitePlaces::CinemaArea::Picture) with the film rolling up it.
//
// Named places, for area i: "Cinema Area i" (the middle of its row) with "Screen",
// "Entry Point", "Leave Point", "Upgrade Point" and "Spaces/Space i.j" (j from 1 at the west end),
// each space holding its "Money Grid". The screen is the look of each area's first level and
// the later levels dress it ("Level 2" a marquee of bulbs, "Level 3" glowing pylons); the area and each space have a "... Placeholder" beside
// them (the area's a foundation where its screen will stand).
#include <string>

#include "content/site/SiteKit.h"
#include "content/site/SiteLayout.h"
#include "content/site/SitePlaces.h"

namespace content {

class CinemaAreaBuilder {
public:
    // Puts the areas into `places`.
    static void Build(const SiteLayout& layout, const SiteKit& kit, SitePlaces& places);

    static std::string AreaName(int area);
    static std::string SpaceName(int area, int space);
};

}  // namespace content
