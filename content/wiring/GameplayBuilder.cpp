#include "content/wiring/GameplayBuilder.h"

#include "content/site/SiteLayout.h"
#include "content/wiring/GroundBuilder.h"
#include "content/wiring/PadBuilder.h"
#include "content/wiring/PlayerBuilder.h"
#include "content/wiring/UnlockBuilder.h"

namespace content {

void GameplayBuilder::Build(const Balance& balance) {
    Build(balance, SiteLayout::Current());
}

void GameplayBuilder::Build(const Balance& balance, const SiteLayout& layout) {
    GroundBuilder::Build(layout);
    PadBuilder::Build(balance, layout);
    UnlockBuilder::Build(balance);
    PlayerBuilder::Build(layout);
}

}  // namespace content
