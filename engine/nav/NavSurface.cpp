/*
 * Configures the shared grid first, then rebuilds it only if the settings were accepted.
 */
#include "engine/nav/NavSurface.h"

#include "engine/nav/NavGrid.h"

namespace engine {

bool NavSurface::Build() {
    NavGrid& grid = NavGrid::Instance();
    if (!grid.Configure(settings_))
        return false;
    grid.Rebuild();
    return true;
}

}  // namespace engine
