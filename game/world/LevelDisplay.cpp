/*
 * Draws the HUD's level badge and star progress from the level record, which is looked up afresh
 * on each redraw and never kept here. Without that record both redraws leave the widgets as they
 * were, and a widget missing from the scene data is skipped.
 */
#include "game/world/LevelDisplay.h"

#include <string>

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/Scrollbar.h"
#include "game/data/WorldDataController.h"
#include "game/data/WorldLeveData.h"
#include "game/ui/TextDisplay.h"
#include "game/world/WorldController.h"
#include "game/world/WorldLevelInfo.h"

namespace game {

namespace {

const WorldLeveData* LevelRecord() {
    const WorldDataController* worldData = WorldDataController::Instance();
    return worldData ? &worldData->Data().LevelData : nullptr;
}

}  // namespace

void LevelDisplay::Init() {
    UpdatelevelUI();
    UpdateProggressUI();
}

void LevelDisplay::UpdatelevelUI() {
    const WorldLeveData* level = LevelRecord();
    if (level && levelText)
        levelText->Set(std::to_string(level->CurrentLevelIndex() + 1));
}

void LevelDisplay::UpdateProggressUI() {
    const WorldLeveData* level = LevelRecord();
    if (!level)
        return;
    const WorldController* world = WorldController::Instance();
    const WorldLevelInfo* info = world ? world->GetCurrrentLevelInfo() : nullptr;
    const int stars = level->CurrentStars();
    if (proggressText) {
        proggressText->Set(info ? fmt::format(kProggressFormat, stars, info->RequirementStar)
                                : std::to_string(stars));
    }
    if (proggressBar) {
        // A missing row or a requirement of zero leaves the bar empty, which also keeps the
        // division from running on zero. The casts matter: 3 stars of 12 give 0.25, where integer
        // division would give 0.
        const bool known = info && info->RequirementStar > 0;
        proggressBar->SetSize(
            known ? static_cast<float>(stars) / static_cast<float>(info->RequirementStar) : 0.0f);
    }
}

engine::Vec3 LevelDisplay::ProggressBarPosition() const {
    return (proggressBar ? proggressBar->GetNode() : GetNode()).Position();
}

}  // namespace game
