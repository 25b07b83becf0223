/*
 * Runs the site's gameplay builders one after another: ground, pads, unlocks, the player, then the
 * HUD's sounds.
 */
#include "content/wiring/GameplayBuilder.h"

#include "content/site/SiteLayout.h"
#include "content/wiring/GroundBuilder.h"
#include "content/wiring/HudSounds.h"
#include "content/wiring/PadBuilder.h"
#include "content/wiring/PlayerBuilder.h"
#include "content/wiring/UnlockBuilder.h"

namespace content {

// Fills in the current layout and hands over to the overload below, so both entry points share one
// sequence of steps.
void GameplayBuilder::Build(const Balance& balance, const SitePlaces& places) {
    Build(balance, SiteLayout::Current(), places);
}

void GameplayBuilder::Build(const Balance& balance, const SiteLayout& layout,
                            const SitePlaces& places) {
    GroundBuilder::Build(layout);
    PadBuilder::Build(balance, places);
    UnlockBuilder::Build(balance, places);
    PlayerBuilder::Build(layout, places);
    HudSounds::Build();
}

}  // namespace content
