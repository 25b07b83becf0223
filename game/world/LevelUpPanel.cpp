/*
 * Shows a finished level's reward and pays it out when the button is pressed. Drawing and paying
 * both look up the completed level's row in the world controller, so nothing is carried from Open
 * to the button.
 */
#include "game/world/LevelUpPanel.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/ui/Text.h"
#include "game/data/WorldDataController.h"
#include "game/data/WorldLeveData.h"
#include "game/ui/ItemDisplay.h"
#include "game/world/GameController.h"
#include "game/world/IRewardCollector.h"
#include "game/world/WorldController.h"
#include "game/world/WorldLevelInfo.h"
#include "uikit/panel/UIPanel.h"

namespace game {

namespace {

const WorldLevelInfo* CompletedLevelInfo() {
    const WorldController* world = WorldController::Instance();
    return world ? world->GetPreviousLevelInfo() : nullptr;
}

}  // namespace

void LevelUpPanel::OnCreate() {
    panel = GetComponent<uikit::UIPanel>();
    assert(panel && "LevelUpPanel needs a UIPanel on its object");
}

bool LevelUpPanel::IsOpen() const {
    return panel && panel->IsOpen();
}

void LevelUpPanel::Open() {
    const WorldDataController* worldData = WorldDataController::Instance();
    if (levelText && worldData)
        levelText->SetText(std::to_string(worldData->Data().LevelData.CurrentLevelIndex() + 1));
    // With shown level index 2 the text reads 3 and the reward comes from row 1. At index 0 there
    // is no earlier row, so the reward display is left untouched.
    if (const WorldLevelInfo* info = CompletedLevelInfo(); info && rewardItemDisplay) {
        rewardItemDisplay->Init(info->RewardType);
        rewardItemDisplay->Set(info->RewardCount);
    }
    if (panel)
        panel->Open(0.0f);
}

void LevelUpPanel::GetRewardButton() {
    // Without a panel this is false as well, so no reward is paid.
    if (!IsOpen())
        return;
    Close();
    const WorldLevelInfo* info = CompletedLevelInfo();
    if (info && itemCollector)
        itemCollector->CollectRewards(info->RewardType, info->RewardCount);
}

void LevelUpPanel::Close() {
    // Each call lowers the count, whether or not the panel is open; it stops at 0.
    if (GameController* game = GameController::Instance())
        game->SetHasLevelUp(std::max(game->HasLevelUp() - 1, 0));
    if (panel)
        panel->Close(0.0f);
}

}  // namespace game
