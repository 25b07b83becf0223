#pragma once
// The HUD's windows, each a UIPanel over a dimmed screen, on a screen-space canvas of their own
// drawn above the HUD's (and above the stick, so an open window takes the taps): the
// level-up window (the level reached, the reward and its "Collect" button; the back key does
// not close it, as only the button pays the reward) and the type-select panel (the film types
// of a new screen, each with a preview and a choose button; a choice is required, so the back
// key leaves it open too).
#include <string_view>

namespace game {
class LevelUpPanel;
class TypeSelectPanel;
}  // namespace game

namespace content {

struct HudWindows {
    static constexpr std::string_view kCanvasName = "HUD Windows";
    static constexpr int kSortOrder = 1;
    static constexpr std::string_view kLevelUpName = "Level Up Panel";
    static constexpr std::string_view kTypeSelectName = "Type Select Panel";
    static constexpr std::string_view kRewardButtonName = "Collect";
    // Each film type's choose button in the type-select window.
    static constexpr std::string_view kSelectButtonName = "Select";

    game::LevelUpPanel* levelUp = nullptr;
    game::TypeSelectPanel* typeSelect = nullptr;

    // Builds the windows' canvas at the active scene's root, with both windows.
    static HudWindows Build();
};

}  // namespace content
