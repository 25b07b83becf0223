#pragma once
// The HUD's windows, each a UIPanel over a dimmed screen, drawn above the rest of the HUD: the
// level-up window (the level reached, the reward and its "Collect" button; the back key does
// not close it, as only the button pays the reward) and the type-select panel (the film types
// of a new screen, each with a preview and a choose button; a choice is required, so the back
// key leaves it open too).
#include <string_view>

namespace engine {
class Node;
}
namespace game {
class LevelUpPanel;
class TypeSelectPanel;
}  // namespace game

namespace content {

struct HudWindows {
    static constexpr std::string_view kLevelUpName = "Level Up Panel";
    static constexpr std::string_view kTypeSelectName = "Type Select Panel";
    static constexpr std::string_view kRewardButtonName = "Collect";

    game::LevelUpPanel* levelUp = nullptr;
    game::TypeSelectPanel* typeSelect = nullptr;

    // Builds both windows under the HUD's canvas node.
    static HudWindows Build(engine::Node& hud);
};

}  // namespace content
