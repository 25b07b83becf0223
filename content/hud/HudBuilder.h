#pragma once
// The screen-space HUD of the scene "Game": a canvas over the whole screen, and inside it the
// safe area (the screen without notches), whose top holds the level bar (level badge and star
// bar) with the bag counters in a row beside it (the player's money first, as a new game's bag
// holds only money; kinds the bag gains later join the row) and under them the "+N" counters of
// items just picked up; the reward show whose stars fly to the level bar, the floating info
// lines, and the windows (HudWindows). The game controller is given what it drives of them.
#include <string_view>

#include "content/hud/HudKit.h"

namespace engine {
class SceneObject;
}

namespace content {

class HudBuilder {
public:
    static constexpr std::string_view kHudName = "HUD";
    static constexpr std::string_view kSafeAreaName = HudKit::kSafeAreaName;
    static constexpr std::string_view kLevelDisplayName = "Level Display";
    static constexpr std::string_view kItemDisplaysName = "Item Displays";
    static constexpr std::string_view kCollectedItemsName = "Collected Items";
    static constexpr std::string_view kRewardShowName = "Reward Show";
    static constexpr std::string_view kInfoLinesName = "Info Lines";
    // The object whose GameController the HUD is wired to.
    static constexpr std::string_view kGameControllerName = "Game Controller";

    // Builds the HUD at the active scene's root; for the scene builder, after the game data it
    // shows (the counters read the bag when the scene's objects are created) and the game
    // controller.
    static engine::SceneObject& Build();
};

}  // namespace content
