#pragma once
// What frames the lot: the grass to the horizon, the asphalt lot and the paved plaza with their
// kerbs, the rows of trees around the site and the lamp posts. Everything sits under
// "Scenery".
#include "content/site/SiteKit.h"
#include "content/site/SiteLayout.h"

namespace content {

class SceneryBuilder {
public:
    // With `withPlaces` false (a layout without places) only the grass is laid.
    static void Build(const SiteLayout& layout, const SiteKit& kit, bool withPlaces);
};

}  // namespace content
