/*
 * Fills in both texts, moves the sign and opens its panel; each scene reference may be null and is
 * then skipped.
 */
#include "game/ui/RequiredLevelInfoPopup.h"

#include <string>

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "uikit/panel/UIPanel.h"

namespace game {

void RequiredLevelInfoPopup::OnCreate() {
    instance = this;
}

void RequiredLevelInfoPopup::OnDestroyed() {
    if (instance == this)
        instance = nullptr;
}

void RequiredLevelInfoPopup::Show(const engine::Vec3& targetPos, int level) {
    if (descriptionText)
        descriptionText->SetText(fmt::format(kDescriptionFormat, level));
    if (levelText)
        levelText->SetText(std::to_string(level));
    engine::Node& node = GetNode();
    // Height is kept: a sign at y = 2 shown for (4, 0, 7) moves to (4, 2, 7).
    node.SetPosition(engine::Vec3(targetPos.x, node.Position().y, targetPos.z));
    if (panel)
        panel->Open(0.0f);
}

void RequiredLevelInfoPopup::Hide() {
    if (panel)
        panel->Close(0.0f);
}

}  // namespace game
